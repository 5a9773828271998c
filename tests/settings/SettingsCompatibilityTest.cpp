// Files of the previous version of the store, which wrote every value
// through QSettings, read by this one: QSettings itself is the reference.
//   - Texts that QSettings wrote under the twenty-one names read back as
//     those texts, whatever characters they hold.
//   - A hand-written value under an escaped name ("Taux%20TVA%201=...")
//     reads as the previous version read it: the text QSettings makes of
//     it, its list joined with ","; but every value that is not a text, and
//     every "@Type(...)" that QSettings reads as a text of its own making (a
//     string in a variant) or as itself (a type it does not know), is the
//     type error.
// Seeded: the seed is printed, TARVEL_COMPAT_SEED=<seed> replays a run.

#include "FileSettingsBackend.h"
#include "SettingsError.h"
#include "SettingsStore.h"
#include "StoredValueNames.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {
namespace {

using testing::TemporaryFolder;

std::uint32_t testSeed()
{
    const char *given = std::getenv("TARVEL_COMPAT_SEED");
    const std::uint32_t seed = given && *given ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10))
                                               : std::random_device{}();
    std::cout << "[ seed     ] TARVEL_COMPAT_SEED=" << seed << std::endl;
    return seed;
}

QString qtText(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the store reads from a field that QSettings read as `value`.
std::string expectedReading(const QVariant &value)
{
    if (!value.isValid())
        return "error:type";
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return "text:" + value.toString().section(QChar(u'\0'), 0, 0).toStdString();
    case QMetaType::QStringList:
        return "text:" + value.toStringList().join(u',').section(QChar(u'\0'), 0, 0).toStdString();
    case QMetaType::QByteArray:
        if (value.toByteArray().isEmpty())
            return "text:";
        break;
    default:
        break;
    }
    return "error:type";
}

// A text that QSettings gives back as it stands when it does not know the
// type: the store takes it for a value of that type, but so it does for
// nothing that "@@Type(...)" stands for, which gives the same text.
bool isTypedForm(const QVariant &value)
{
    static const QRegularExpression typed(QStringLiteral("^@[A-Za-z]+\\(.*\\)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return value.metaType().id() == QMetaType::QString && typed.match(value.toString()).hasMatch();
}

std::string storeReading(const SettingsStore &store, const std::string &name)
{
    try {
        return "text:" + store.readString(name, "(missing)");
    } catch (const SettingsError &e) {
        return std::string(e.what()).starts_with("Type") ? "error:type" : "error:fetch";
    }
}

// Texts of any character: those the INI syntax gives a meaning, blanks,
// controls, letters beyond ASCII and beyond the basic plane.
std::string randomText(std::mt19937 &random)
{
    static const std::vector<std::string> pieces = {
        " ", "  ", "\t", "\"", "\\", ";", ",", "=", "@", "@@", "%", "#", "[", "]", "(", ")", "\n", "\r",
        "\x01", "\x1F", "\x7F", "0", "1", "9", "a", "f", "x", "Variant(", "\xC3\xA9", "\xC2\xB0", "\xE2\x82\xAC",
        "\xF0\x9F\x98\x80", "\xC2\xA0", "20.60", "    "};
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::string text;
    for (int i = static_cast<int>(random() % 10); i > 0; --i)
        text += pieces[piece(random)];
    return text;
}

TEST(SettingsCompatibilityTest, TextsWrittenByThePreviousVersionReadBack)
{
    std::mt19937 random(testSeed());
    const std::vector<std::string> names = testing::storedValueNames();
    const TemporaryFolder folder;
    for (int round = 0; round < 100; ++round) {
        const std::string file = folder.filePath("round" + std::to_string(round) + ".conf");
        std::vector<std::string> texts;
        {
            QSettings previous(QString::fromStdString(file), QSettings::IniFormat);
            for (const std::string &name : names) {
                // The window position was only ever written as an integer.
                const bool position = name == leftValueName || name == topValueName;
                texts.push_back(position ? std::to_string(static_cast<std::int32_t>(random())) : randomText(random));
                previous.setValue(qtText(name), qtText(texts.back()));
            }
        }
        const SettingsStore store(std::make_unique<FileSettingsBackend>(file));
        for (std::size_t i = 0; i < names.size(); ++i)
            ASSERT_EQ(store.readString(names[i], "(missing)"), texts[i])
                << "round " << round << ", " << names[i] << " in:\n" << testing::readFile(file);
    }
}

// Value fields as a person or another program may have written them after
// an escaped name: seeded random ones, and some chosen.
std::string randomField(std::mt19937 &random)
{
    static const std::vector<std::string> pieces = {
        " ", "\t", "\"", "\\", ";", ",", "=", "@", "@@", "a", "b", "0", "1", "7", "8", "x", "f", "n", "t", "U",
        "\\x", "\\0", "\\\"", "\\\\", "\xC3\xA9", "\xE2\x82\xAC", "(", ")"};
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::string field;
    for (int i = static_cast<int>(random() % 12); i > 0; --i)
        field += pieces[piece(random)];
    return field;
}

const std::vector<std::string> chosenFields = {
    "\"    20.60\"", "  19.6  ", "1, 5", "\"1\", \"5\"", "1,", ",", "a;b", "\"a;b\" ; c", "x\\\\y", "a\\\"b",
    "\\x41\\x20ac", "\\101", "\\x1\\x1f\\x31", "a\"b\"c", "@@abc", "@abc", "@", "@@a, b", "@a, b",
    "@ByteArray()", "@ByteArray(ab)", "@String(ab)", "@Invalid()", "@Rect(1 2 3 4)", "@Size(1 2)",
    "@Point(1 2)", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)", "@Variant(\\0\\0\\0\\x6?\\xf8\\0\\0\\0\\0\\0\\0)",
    "@Variant(\\0\\0\\0\\f\\0\\0\\0\\x2\\x61\\x62)", "@Variant(\\0\\0\\x7f\\xff)",
    "@Variant()", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5), 1",
};

// Chosen fields that QSettings reads as texts but the store as the type
// error: every "@Type(...)" but "@String(...)" and "@ByteArray()".
const std::vector<std::string> typedFields = {
    "@Rect(1 2)", "@Variant(\\0\\0\\0\\f\\0\\0\\0\\0)", "@Variant(\\0\\0\\0\\n\\0\\0\\0\\x4\\0h\\0i)",
    "@Variant(\\0\\0\\0\\n\\xff\\xff\\xff\\xff)",
    "@Variant(\\0\\0\\0\\v\\0\\0\\0\\x2\\0\\0\\0\\x2\\0\\x31\\0\\0\\0\\x2\\0\\x35)", "\"@Foo(1)\"",
};

// Whether every quote of the field is closed. QSettings reads a quote left
// open on to the lines after it; the settings file is read line by line.
bool quotesClosed(std::string_view field)
{
    bool inQuotes = false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\')
            ++i;
        else if (field[i] == '"')
            inQuotes = !inQuotes;
    }
    return !inQuotes;
}

TEST(SettingsCompatibilityTest, HandWrittenLinesReadAsThePreviousVersionReadThem)
{
    std::mt19937 random(testSeed());
    std::vector<std::string> fields = chosenFields;
    fields.insert(fields.end(), typedFields.begin(), typedFields.end());
    while (fields.size() < 3000)
        if (std::string field = randomField(random); quotesClosed(field))
            fields.push_back(std::move(field));
    const TemporaryFolder folder;
    int compared = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string file = folder.filePath("case" + std::to_string(i) + ".conf");
        testing::writeFile(file, "[General]\nTaux%20TVA%201=" + fields[i] + "\n");
        const QSettings previous(QString::fromStdString(file), QSettings::IniFormat);
        const QVariant value = previous.value("Taux TVA 1");
        const bool typed = std::find(typedFields.begin(), typedFields.end(), fields[i]) != typedFields.end();
        if (!typed && isTypedForm(value))
            continue; // "@x(1)" or "@@x(1)": QSettings gives "@x(1)" for both
        const SettingsStore store(std::make_unique<FileSettingsBackend>(file));
        EXPECT_EQ(storeReading(store, "Taux TVA 1"), typed ? "error:type" : expectedReading(value))
            << "field [" << fields[i] << ']';
        ++compared;
    }
    EXPECT_GT(compared, 2900) << "too few fields could be compared";
}

} // namespace
} // namespace tarvel
