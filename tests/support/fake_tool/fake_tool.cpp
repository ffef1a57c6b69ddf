// A stand-in for ExifTool or MediaInfo in tests that must see exact command lines.
// It appends its arguments, each followed by a NUL byte and the whole call by an extra NUL,
// to the file named by QUORVEL_FAKE_RECORD; prints the file named by QUORVEL_FAKE_STDOUT (if any)
// to standard output and the text of QUORVEL_FAKE_STDERR to standard error; exits with
// QUORVEL_FAKE_EXIT (default 0).
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (const char* record = std::getenv("QUORVEL_FAKE_RECORD")) {
        if (FILE* out = std::fopen(record, "ab")) {
            for (int i = 1; i < argc; ++i)
                std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, out);
            std::fputc('\0', out);
            std::fclose(out);
        }
    }
    if (const char* stdoutFile = std::getenv("QUORVEL_FAKE_STDOUT")) {
        if (FILE* in = std::fopen(stdoutFile, "rb")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
                std::fwrite(buffer, 1, n, stdout);
            std::fclose(in);
        }
    }
    if (const char* err = std::getenv("QUORVEL_FAKE_STDERR"))
        std::fputs(err, stderr);
    const char* code = std::getenv("QUORVEL_FAKE_EXIT");
    return code ? std::atoi(code) : 0;
}
