#pragma once

#include "app/Settings.h"

#include <QString>

namespace TestSupport {

// What a test that drives the application as a person would starts from, and puts back when it
// goes: the private temporary folder and the caches in the test's own folder, the module-wide
// state fresh, and settings that neither show results in the file manager nor run MediaInfo.
// The test changes `settings` as it needs; the application reads them as they are at each moment.
class InTheApp
{
public:
    explicit InTheApp(const QString& testFolder);
    ~InTheApp();
    InTheApp(const InTheApp&) = delete;
    InTheApp& operator=(const InTheApp&) = delete;

    SettingsSnapshot settings;
};

} // namespace TestSupport
