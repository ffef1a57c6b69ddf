#pragma once

#include <QString>

#include <functional>

// Where a window's messages go: a modal message box titled with the program's name, unless a
// test installs its own sink.
class WindowMessages
{
public:
    using Sink = std::function<void(const QString& text)>;

    void setSink(Sink sink) { m_sink = std::move(sink); }
    void show(const QString& text) const;

private:
    Sink m_sink;
};
