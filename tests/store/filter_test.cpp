#include "store/filter.h"

#include <gtest/gtest.h>

namespace velmora::store {
namespace {

struct FilterCase {
    const char* name;
    const char16_t* expression;
    bool ok;
    const char16_t* field;
    const char16_t* value;
};

class ParseFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ParseFilterTest, Parses) {
    const FilterCase& c = GetParam();
    const auto f = ParseFilter(QStringView(c.expression));
    ASSERT_EQ(f.has_value(), c.ok) << c.name;
    if (c.ok) {
        EXPECT_EQ(f->field, QString::fromUtf16(c.field));
        EXPECT_EQ(f->value, QString::fromUtf16(c.value));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFilterTest,
    ::testing::Values(FilterCase{"Weekday", u"JOUR='1'", true, u"JOUR", u"1"},
                      FilterCase{"Spaces", u"  MATIERE =  'Histoire géo'  ", true, u"MATIERE",
                                 u"Histoire géo"},
                      FilterCase{"DoubledQuote", u"MATIERE='l''eau'", true, u"MATIERE", u"l'eau"},
                      FilterCase{"OnlyAQuote", u"MATIERE=''''", true, u"MATIERE", u"'"},
                      FilterCase{"EmptyValue", u"JOUR=''", true, u"JOUR", u""},
                      FilterCase{"LowerCaseField", u"jour='2'", true, u"jour", u"2"},
                      FilterCase{"BlankClears", u"   ", true, u"", u""},
                      FilterCase{"NoQuotes", u"JOUR=1", false, u"", u""},
                      FilterCase{"Unterminated", u"JOUR='1", false, u"", u""},
                      FilterCase{"LoneDoubledQuoteUnterminated", u"JOUR='l''", false, u"", u""},
                      FilterCase{"TrailingText", u"JOUR='1' OR 1=1", false, u"", u""},
                      FilterCase{"Conjunction", u"JOUR='1' AND MATIERE='x'", false, u"", u""},
                      FilterCase{"OtherOperator", u"JOUR<>'1'", false, u"", u""},
                      FilterCase{"DoubleQuotes", u"JOUR=\"1\"", false, u"", u""},
                      FilterCase{"NoField", u"='1'", false, u"", u""},
                      FilterCase{"FunctionCall", u"UPPER(JOUR)='1'", false, u"", u""},
                      FilterCase{"FieldOnly", u"JOUR", false, u"", u""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora::store
