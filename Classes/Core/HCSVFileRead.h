// Reads a comma-separated table from a file into rows of text cells, and hands out cells as numbers or texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class HCSVFile
{
public:
    explicit HCSVFile(std::string separator) : m_separator(std::move(separator)) {}

    /// Adds a row for each line of the file; false when it cannot be read.
    bool openFile(const std::string& path);
    /// The cells of one line. A cell that starts with a double quote may hold the separator, and two double quotes
    /// in it stand for one.
    std::vector<std::string> split(std::string_view line) const;

    std::vector<std::vector<std::string>>& rows() { return m_rows; }
    const std::vector<std::vector<std::string>>& rows() const { return m_rows; }
    /// The largest number of cells of any row read.
    std::int32_t columns() const { return m_nColumns; }
    void clear();

private:
    std::size_t advquoted(std::string_view line, std::string& cell, std::size_t at) const;
    std::size_t advplain(std::string_view line, std::string& cell, std::size_t at) const;

    std::string m_separator;
    std::vector<std::vector<std::string>> m_rows;
    std::int32_t m_nColumns = 0;
};

class CHCSVFileRead
{
public:
    static CHCSVFileRead& sharedInstant();

    /// Reads the table after its first row, the header; false when the file gave no row at all.
    bool ParserFile(const std::string& path);

    /// Rows count from 0 after the header; a cell outside the table is the empty text.
    std::string GetString(std::int32_t row, std::int32_t col) const;
    std::int32_t GetInt(std::int32_t row, std::int32_t col) const;
    float GetFloat(std::int32_t row, std::int32_t col) const;

    std::int32_t getRows() const { return static_cast<std::int32_t>(m_file.rows().size()); }
    std::int32_t getCols() const { return m_file.columns(); }

private:
    HCSVFile m_file{","};
};
