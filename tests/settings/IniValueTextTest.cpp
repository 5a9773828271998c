/*
 * Checks iniValueText, which turns a QVariant into a kind and a text. Strings come back as text
 * cut at the first zero character, and string lists come back joined with commas. An empty byte
 * array counts as empty text. Other types give WrongType with empty text, and an invalid variant
 * gives Unreadable. Three instantiations feed the one parameterised test.
 */
#include "IniValueText.h"

#include <QByteArray>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace tarvel {
namespace {

using Kind = IniValueText::Kind;

// `name` is the printed label. `kind` and `text` are the expected result for `value`.
struct ValueCase {
    const char *name;
    QVariant value;
    Kind kind;
    QString text;
};

void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniValueTextTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(IniValueTextTest, ReadsAsTheStoreReadsIt)
{
    const ValueCase &c = GetParam();
    const IniValueText read = iniValueText(c.value);
    EXPECT_EQ(read.kind, c.kind);
    // Compared as std::string so gtest can print both sides on a mismatch.
    EXPECT_EQ(read.text.toStdString(), c.text.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Texts, IniValueTextTest, ::testing::Values(
    ValueCase{"plain", QString("19.6"), Kind::Text, "19.6"},
    ValueCase{"blanks kept", QString("    20.60"), Kind::Text, "    20.60"},
    ValueCase{"empty", QString(""), Kind::Text, ""},
    ValueCase{"accents", QString::fromUtf8("éàç°"), Kind::Text, QString::fromUtf8("éàç°")},
    ValueCase{"ends at zero", QString::fromUtf16(u"a\0b", 3), Kind::Text, "a"},
    ValueCase{"starts with zero", QString::fromUtf16(u"\0b", 2), Kind::Text, ""}));

// QSettings reads an unquoted value that contains commas as a QStringList. Joining the items with
// commas gives back the written text: {"19", "6"} gives "19,6", and {"1", ""} keeps its trailing
// comma.
INSTANTIATE_TEST_SUITE_P(HandWrittenLists, IniValueTextTest, ::testing::Values(
    ValueCase{"two items", QStringList{"19", "6"}, Kind::Text, "19,6"},
    ValueCase{"three items", QStringList{"1", "2", "3"}, Kind::Text, "1,2,3"},
    ValueCase{"trailing comma", QStringList{"1", ""}, Kind::Text, "1,"},
    ValueCase{"empty list", QStringList{}, Kind::Text, ""}));

INSTANTIATE_TEST_SUITE_P(OtherTypes, IniValueTextTest, ::testing::Values(
    ValueCase{"int", QVariant(5), Kind::WrongType, ""},
    ValueCase{"zero int", QVariant(0), Kind::WrongType, ""},
    ValueCase{"double", QVariant(1.5), Kind::WrongType, ""},
    ValueCase{"bool", QVariant(true), Kind::WrongType, ""},
    ValueCase{"bytes", QVariant(QByteArray("ab")), Kind::WrongType, ""},
    ValueCase{"no bytes", QVariant(QByteArray()), Kind::Text, ""},
    ValueCase{"rectangle", QVariant(QRect(1, 2, 3, 4)), Kind::WrongType, ""},
    ValueCase{"point", QVariant(QPoint(1, 2)), Kind::WrongType, ""},
    ValueCase{"variant list", QVariant(QVariantList{QVariant(1)}), Kind::WrongType, ""},
    ValueCase{"date", QVariant(QDateTime::fromSecsSinceEpoch(0)), Kind::WrongType, ""},
    ValueCase{"invalid", QVariant(), Kind::Unreadable, ""}));

} // namespace
} // namespace tarvel
