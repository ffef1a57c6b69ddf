#pragma once

#include <utility>

// A table of replaceable calls by which a room reaches the rooms above it. The wiring on the top
// floor fills it at start (Wiring::install); until then every entry is empty. Tests replace
// entries in current(), and reset() puts back what the wiring installed.
template <typename Table>
class WiredTable
{
public:
    Table& current() { return m_current; }
    void install(Table installed)
    {
        m_installed = installed;
        m_current = std::move(installed);
    }
    void reset() { m_current = m_installed; }

private:
    Table m_current{};
    Table m_installed{};
};
