#include "custom/Cp866Filter.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

struct CharacterCase {
    char16_t code;
    bool accepted;
};

const CharacterCase kCharacterCases[] = {
    {u' ', true},
    {u'A', true},
    {u'z', true},
    {u'\\', true},
    {u':', true},
    {u';', true},
    {u'*', true},
    {u'?', true},
    {u'~', true},
    {u'А', true},
    {u'я', true},
    {u'Ё', true},
    {u'ё', true},
    {u'Ў', true},
    {u'№', true},
    {u'░', true},
    {u'╬', true},
    {u'■', true},
    {u'°', true},
    {0x00A0, true},
    // control characters and delete
    {0x0000, false},
    {0x0009, false},
    {0x000A, false},
    {0x001F, false},
    {0x007F, false},
    // Latin-1 letters, Greek, Ukrainian і, the euro, CJK
    {u'é', false},
    {u'ß', false},
    {u'Ω', false},
    {u'і', false},
    {u'€', false},
    {u'中', false},
    {0xFFFD, false},
};

TEST(Cp866Filter, AcceptsOnlyPrintableCharactersOfTheCodePage)
{
    for (const CharacterCase& c : kCharacterCases)
        EXPECT_EQ(IsCp866Character(QChar(c.code)), c.accepted) << std::hex << static_cast<int>(c.code);
}

// Checked against the system's own decoder of the code page, where Qt has
// one: exactly the 95 printable ASCII characters and the 128 of the upper
// half pass, out of the whole basic multilingual plane.
TEST(Cp866Filter, AgreesWithTheSystemDecoder)
{
    QStringDecoder decode("IBM866");
    if (!decode.isValid())
        GTEST_SKIP() << "no decoder for code page 866 in this Qt";
    QByteArray codePage;
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (code != 0x7F)
            codePage.append(static_cast<char>(code));
    }
    const QString characters = decode(codePage);
    ASSERT_EQ(characters.size(), 95 + 128);
    for (QChar character : characters)
        EXPECT_TRUE(IsCp866Character(character)) << std::hex << static_cast<int>(character.unicode());
    int accepted = 0;
    for (int code = 0; code <= 0xFFFF; ++code)
        accepted += IsCp866Character(QChar(static_cast<char16_t>(code)));
    EXPECT_EQ(accepted, 95 + 128);
}

TEST(Cp866Filter, RefusesTextWithAnyForeignCharacter)
{
    QObject owner;
    Cp866Filter filter(&owner);
    int position = 0;
    const struct {
        QString text;
        QValidator::State state;
    } cases[] = {
        {QStringLiteral("C:\\WINDOWS; C:\\КОХ\\*.*"), QValidator::Acceptable},
        {QString(), QValidator::Acceptable},
        {QStringLiteral("C:\\CAFÉ"), QValidator::Invalid},
        {QStringLiteral("C:\\A\tB"), QValidator::Invalid},
        {QString(10000, QLatin1Char('x')), QValidator::Acceptable},
        {QString(9999, QLatin1Char('x')) + QStringLiteral("€"), QValidator::Invalid},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        EXPECT_EQ(filter.validate(text, position), c.state) << c.text.left(40).toStdString();
        EXPECT_EQ(text, c.text);
    }
}

} // namespace
