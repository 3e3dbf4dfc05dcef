/*
 * Writes small CSV files through an AssetFolder, parses them and reads the cells back by row and
 * column. Row 0 is the first line after the header, and a cell outside the data reads as an empty
 * string or 0. One table object can parse several files in turn, each replacing the last.
 */
#include "Core/HCSVFileRead.h"

#include "Classes/Core/AssetFolder.h"

#include <gmock/gmock.h>

namespace
{

TEST(Csv, ReadsCellsAfterTheHeader)
{
    const AssetFolder assets;
    // Line ends are mixed on purpose. A quoted cell may hold a comma, a doubled quote stands for
    // one quote, and text after the closing quote joins the cell.
    assets.write("table.csv", "id,name,price\r\n1,\"Rose, red\",2.5\n2,\"say \"\"hi\"\"\"x,7\n3\n");
    CHCSVFileRead& table = CHCSVFileRead::sharedInstant();
    ASSERT_TRUE(table.ParserFile("table.csv"));
    EXPECT_EQ(table.getRows(), 3);
    EXPECT_EQ(table.getCols(), 3);
    EXPECT_EQ(table.GetString(0, 1), "Rose, red");
    EXPECT_FLOAT_EQ(table.GetFloat(0, 2), 2.5f);
    EXPECT_EQ(table.GetString(1, 1), "say \"hi\"x");
    EXPECT_EQ(table.GetInt(1, 2), 7);
    // Beyond a short row, and beyond the table.
    EXPECT_EQ(table.GetString(2, 1), "");
    EXPECT_EQ(table.GetInt(2, 2), 0);
    EXPECT_EQ(table.GetString(3, 0), "");
    EXPECT_EQ(table.GetString(-1, 0), "");
}

TEST(Csv, EmptyCellsAndFilesWithoutRows)
{
    const AssetFolder assets;
    assets.write("cells.csv", "a,b,c\n,,\n\"\",x\n");
    CHCSVFileRead table;
    ASSERT_TRUE(table.ParserFile("cells.csv"));
    EXPECT_EQ(table.getRows(), 2);
    EXPECT_EQ(table.GetString(0, 2), "");
    EXPECT_EQ(table.GetString(1, 1), "x");

    assets.write("header.csv", "a,b\n");
    EXPECT_TRUE(table.ParserFile("header.csv"));
    EXPECT_EQ(table.getRows(), 0);
    assets.write("empty.csv", "");
    EXPECT_FALSE(table.ParserFile("empty.csv"));
    EXPECT_FALSE(table.ParserFile("missing.csv"));
    // The failed parse also dropped the two columns of header.csv.
    EXPECT_EQ(table.getCols(), 0);
}

}
