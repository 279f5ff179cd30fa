// Every row of the manual's condition table (docs/reference/conditions.csv,
// shown on the page as it stands) evaluated by the engine's own condition
// code: the result the page states is the result the game gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/conditions.h"

namespace morvane::test_support {
namespace {

struct TableRow {
    int line = 0;
    std::string condition;
    std::map<std::string, std::int16_t> vars;
    std::string result;
};

void PrintTo(const TableRow& row, std::ostream* out) {
    *out << "conditions.csv:" << row.line << " \"" << row.condition << "\"";
}

// One line of the table cut into its fields. The file is the simple kind of
// CSV that Sphinx's csv-table reads (a field in double quotes may hold
// commas, a doubled quote stands for one, no field spans lines), so a few
// lines here read it; no library is needed for that.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// "`key=1`" shows the condition as code on the page; "(empty)" stands for
// the empty condition, which a code span cannot show.
std::string ConditionOf(const std::string& cell) {
    if (cell == "(empty)")
        return "";
    if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`')
        return cell.substr(1, cell.size() - 2);
    ADD_FAILURE() << "a condition cell is \"(empty)\" or in backticks: " << cell;
    return cell;
}

// "a = 1, b = 2", or "(none)".
std::map<std::string, std::int16_t> VariablesOf(const std::string& cell) {
    std::map<std::string, std::int16_t> vars;
    if (cell == "(none)")
        return vars;
    std::stringstream items(cell);
    std::string item;
    while (std::getline(items, item, ',')) {
        const auto equals = item.find(" = ");
        if (equals == std::string::npos) {
            ADD_FAILURE() << "a variable is written \"name = value\": " << item;
            continue;
        }
        const auto start = item.find_first_not_of(' ');
        vars[item.substr(start, equals - start)] =
            static_cast<std::int16_t>(std::stoi(item.substr(equals + 3)));
    }
    return vars;
}

std::vector<TableRow> ReadTable() {
    std::ifstream in(MORVANE_PROJECT_DIR "/docs/reference/conditions.csv");
    std::vector<TableRow> rows;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1 || line.empty())
            continue;  // the heading
        const auto fields = CsvFields(line);
        if (fields.size() != 4) {
            ADD_FAILURE() << "conditions.csv:" << number << " has " << fields.size()
                          << " fields, not 4";
            continue;
        }
        rows.push_back({number, ConditionOf(fields[0]), VariablesOf(fields[1]), fields[2]});
    }
    return rows;
}

TEST(ConditionTable, HasItsRows) {
    // The table is the page's: an empty or unreadable file would pass every
    // row below by having none.
    EXPECT_GE(ReadTable().size(), 30u);
}

class ConditionTableRow : public testing::TestWithParam<TableRow> {};

TEST_P(ConditionTableRow, GivesTheStatedResult) {
    const TableRow& row = GetParam();
    ASSERT_TRUE(row.result == "true" || row.result == "false") << row.result;
    const auto value = [&](const std::string& name) -> std::int16_t {
        const auto found = row.vars.find(name);
        return found == row.vars.end() ? 0 : found->second;
    };
    EXPECT_EQ(game::CheckCondition(row.condition, value), row.result == "true");
}

INSTANTIATE_TEST_SUITE_P(Docs, ConditionTableRow, testing::ValuesIn(ReadTable()),
                         [](const testing::TestParamInfo<TableRow>& info) {
                             return "line" + std::to_string(info.param.line);
                         });

}  // namespace
}  // namespace morvane::test_support
