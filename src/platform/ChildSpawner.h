#pragma once

#include <QByteArray>
#include <QList>
#include <sys/types.h>

// Starts long-lived helper processes with pipes on all three standard streams. The children are
// forked from one thread that lives as long as the program and are told to die with it, so a
// crash never leaves one behind (a running ExifTool would otherwise wait for commands forever).
namespace ChildSpawner {

struct Child
{
    pid_t pid = -1;
    int input = -1;   // our end of its standard input (write, non-blocking)
    int output = -1;  // our end of its standard output (read, non-blocking)
    int errors = -1;  // our end of its standard error (read, non-blocking)
    int startErrno = 0; // when pid is -1: why it could not be started
};

Child spawn(const QByteArray& program, const QList<QByteArray>& arguments);

// Closes our pipe ends and reaps the child; kills it first when `kill` is set.
void release(Child& child, bool kill);

} // namespace ChildSpawner
