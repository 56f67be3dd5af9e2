#include "custom/Cp866Filter.h"

#include <QLineEdit>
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

// What the user brings into an edit is judged, not what the edit held before:
// text the program put in passes as it is, a foreign character in it lets
// the user type on, and lets nothing foreign in.
TEST(Cp866Filter, JudgesWhatIsTypedNotWhatTheEditHeld)
{
    const struct {
        const char* what;
        QString putIn; // by the program
        QString typed; // inserted at the end, as a key press or a paste does
        QString shown;
    } cases[] = {
        {"code page text", {}, QStringLiteral("C:\\WINDOWS; C:\\КОХ\\*.*"),
            QStringLiteral("C:\\WINDOWS; C:\\КОХ\\*.*")},
        {"a foreign letter", QStringLiteral("C:\\"), QStringLiteral("CAFÉ"), QStringLiteral("C:\\")},
        {"a tab", QStringLiteral("C:\\A"), QStringLiteral("\tB"), QStringLiteral("C:\\A")},
        {"a long paste", {}, QString(10000, QLatin1Char('x')), QString(10000, QLatin1Char('x'))},
        {"a long paste ending foreign", {}, QString(9999, QLatin1Char('x')) + QStringLiteral("€"), {}},
        {"the program's foreign letter stays", QStringLiteral("C:\\CAFÉ"), {}, QStringLiteral("C:\\CAFÉ")},
        {"typing on after it", QStringLiteral("C:\\CAFÉ"), QStringLiteral("X"), QStringLiteral("C:\\CAFÉX")},
        {"and nothing foreign after it", QStringLiteral("C:\\CAFÉ"), QStringLiteral("ä"), QStringLiteral("C:\\CAFÉ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit edit;
        edit.setValidator(new Cp866Filter(&edit));
        edit.setText(c.putIn);
        EXPECT_EQ(edit.text(), c.putIn);
        edit.end(false);
        edit.insert(c.typed);
        EXPECT_EQ(edit.text(), c.shown);
    }
    // Several refusals in a row, and a change in the middle of the text.
    QLineEdit edit;
    edit.setValidator(new Cp866Filter(&edit));
    edit.setText(QStringLiteral("C:\\Dä"));
    for (const char* typed : {"é", "ö", "Z", "中"})
        edit.insert(QString::fromUtf8(typed));
    EXPECT_EQ(edit.text(), QStringLiteral("C:\\DäZ"));
    edit.setCursorPosition(2);
    edit.insert(QStringLiteral("ß"));
    edit.insert(QStringLiteral("\\"));
    EXPECT_EQ(edit.text(), QStringLiteral("C:\\\\DäZ"));
}

} // namespace
