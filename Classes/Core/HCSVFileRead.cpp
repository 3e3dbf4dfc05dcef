/*
 * Loads a table in two steps, cutting the text into lines and each line into cells, and keeps it
 * in one shared reader. Each cell parser returns where its cell ended, either at a separator or at
 * the line's end, and split() goes on from there. Lookups are bounds-checked and fall back to an
 * empty text or 0.
 */
#include "Core/HCSVFileRead.h"

#include "Core/Scan.h"

#include <stage/Files.h>

#include <algorithm>

namespace
{

constexpr char Quote = '"';

}

void HCSVFile::clear()
{
    m_rows.clear();
    m_nColumns = 0;
}

bool HCSVFile::openFile(const std::string& path)
{
    const auto text = stage::files::read(path);
    if (!text)
        return false;
    std::string_view rest = *text;
    while (!rest.empty())
    {
        // A last line without a newline ends at the end of the text; a final newline adds no row,
        // so "a\nb\n" gives two. An empty line in between stays as a row without cells.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        line = line.substr(0, line.find('\r'));
        m_rows.push_back(split(line));
        m_nColumns = std::max(m_nColumns, static_cast<std::int32_t>(m_rows.back().size()));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return true;
}

std::vector<std::string> HCSVFile::split(std::string_view line) const
{
    std::vector<std::string> cells;
    if (line.empty())
        return cells;
    for (std::size_t at = 0;;)
    {
        std::string cell;
        const std::size_t end =
            at < line.size() && line[at] == Quote ? advquoted(line, cell, at + 1) : advplain(line, cell, at);
        cells.push_back(std::move(cell));
        // Checked before stepping over the separator, so "a,b," still gives a third, empty cell.
        if (end >= line.size())
            return cells;
        at = end + m_separator.size();
    }
}

std::size_t HCSVFile::advquoted(std::string_view line, std::string& cell, std::size_t at) const
{
    // For the line "a,""b",c the doubled quote adds one quote and the next one closes the cell,
    // giving a,"b and the position of the second separator.
    for (; at < line.size(); ++at)
    {
        if (line[at] != Quote)
            cell += line[at];
        else if (at + 1 < line.size() && line[at + 1] == Quote)
            cell += line[++at];
        else
        {
            // After the closing quote, whatever comes up to the separator belongs to the cell.
            const std::size_t end = std::min(line.find(m_separator, at + 1), line.size());
            cell.append(line.substr(at + 1, end - at - 1));
            return end;
        }
    }
    // With no closing quote the cell takes the rest of the line; it cannot run on into the next,
    // as lines are cut first.
    return at;
}

std::size_t HCSVFile::advplain(std::string_view line, std::string& cell, std::size_t at) const
{
    const std::size_t end = std::min(line.find(m_separator, at), line.size());
    cell = line.substr(at, end - at);
    return end;
}

CHCSVFileRead& CHCSVFileRead::sharedInstant()
{
    static CHCSVFileRead reader;
    return reader;
}

bool CHCSVFileRead::ParserFile(const std::string& path)
{
    // Cleared first, since openFile() appends, so a failed read leaves an empty table and not the
    // previous one.
    m_file.clear();
    const auto resolved = stage::files::resolve(path);
    if (!resolved || !m_file.openFile(resolved->string()) || m_file.rows().empty())
        return false;
    // Row 0 is now the line after the header, though the header's cells still count in getCols().
    m_file.rows().erase(m_file.rows().begin());
    return true;
}

std::string CHCSVFileRead::GetString(std::int32_t row, std::int32_t col) const
{
    const auto& rows = m_file.rows();
    // Negative numbers are turned away before the casts, which would make them huge. Rows may
    // differ in length, so the column is checked against its own row.
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= rows.size())
        return {};
    const auto& cells = rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : std::string();
}

std::int32_t CHCSVFileRead::GetInt(std::int32_t row, std::int32_t col) const
{
    // A cell that is missing or does not parse gives 0, the same as one that holds 0.
    return scan::integer<std::int32_t>(GetString(row, col)).value_or(0);
}

float CHCSVFileRead::GetFloat(std::int32_t row, std::int32_t col) const
{
    return scan::real<float>(GetString(row, col)).value_or(0);
}
