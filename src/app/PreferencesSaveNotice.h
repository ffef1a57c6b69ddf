#pragma once

#include <QString>

#include <functional>

class QWidget;

// Writes the preferences file at the moments the user causes it (closing the settings window,
// accepting the restart, quitting) and tells the user when it could not be written. The writer
// has kept the earlier file; the message says so. One failure is told once for each thing the
// user did: an accepted restart writes, then its quit writes again, and only one message comes.
namespace PreferencesSaveNotice {

enum class Moment { SettingsClosed, Restart, Quit };

// Writes the file and tells a failure unless the attempt under way has told one. True when
// the file was written (or there is no place for it).
bool save(Moment moment, QWidget* parent);

// Everything done while one of these lives is one attempt: its first failure is told, later
// ones are not. Without one, every save is an attempt of its own. Attempts may nest.
class Attempt
{
public:
    Attempt();
    ~Attempt();
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;
};

// At quit nothing waits for the answer but the end of the run, and no one may be there to give
// it (a session that ends): the message closes itself after this long.
constexpr int QuitMessageMs = 30000;

// The message as shown: a modal box titled "Quorvel" with an OK button; it closes itself after
// closeAfterMs when that is above 0.
void showBox(QWidget* parent, const QString& text, int closeAfterMs);

// Seam for tests: receives the message instead of the box.
inline std::function<void(Moment moment, QWidget* parent, const QString& text)> showMessage;

} // namespace PreferencesSaveNotice
