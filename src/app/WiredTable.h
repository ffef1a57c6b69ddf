#pragma once

#include <utility>

// A table of replaceable calls by which a room reaches the rooms above it. The wiring on the top
// floor fills it at start (Wiring::install); until then every entry is empty. Tests replace
// entries in current(), and reset() puts back what the wiring installed.
//
// There is one table of each kind in the program. Owner tells two tables of the same type apart
// (a table that is a single std::function would otherwise share it with any other of the same
// signature); it defaults to the table's own struct.
template <typename Table, typename Owner = Table>
class WiredTable
{
public:
    static Table& current() { return kept().m_current; }
    static void install(Table installed)
    {
        WiredTable& table = kept();
        table.m_installed = installed;
        table.m_current = std::move(installed);
    }
    static void reset()
    {
        WiredTable& table = kept();
        table.m_current = table.m_installed;
    }

private:
    static WiredTable& kept()
    {
        static WiredTable table;
        return table;
    }

    Table m_current{};
    Table m_installed{};
};
