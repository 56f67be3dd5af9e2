// The show in its languages: without a choice every screen shows the Russian
// it was written in; in English no Russian letter is left on any screen, and
// every text still fits the place the Russian one was laid out for.
#include "ProgramBody.h"

#include "platform/app/Translation.h"
#include "platform/widgets/HeaderBar.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// Every screen of the program, by object name, with its Russian caption.
const std::pair<const char*, const char*> kScreens[] = {
    {"MainForm", "Installяция вируса Kox v.1.0 rus"},
    {"ExitForm", "Выход из программы"},
    {"QuitForm", "Можно, конечно, просто F10 нажать..."},
    {"DetcForm", "Поиск установленного оборудования..."},
    {"MontForm", "Найдено оборудование"},
    {"KeybForm", "Найдено оборудование"},
    {"PrcsForm", "Найдено оборудование"},
    {"WizForm", "Virus Wizard"},
    {"MaxForm", "Типичная проблема при типичной установке"},
    {"MxWrForm", "Типичный результат"},
    {"PortForm", "Выбирай - или проиграешь!"},
    {"PrNwForm", "Warning!!!"},
    {"CmpForm", "Сверхкомпактная установка"},
    {"CustForm", "Выборочная установка"},
    {"CopyForm", "Установка вируса на диск"},
    {"Dsk3Form", "Файлы диска 3 не найдены!"},
    {"DOSForm", ""},
    {"InfoForm", "Успехов!.."},
};

// The block U+0400 to U+04FF also takes in ё and Ё, which lie outside the run from А to я.
bool HasCyrillic(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// The title mixes the two alphabets on purpose, in both languages
// ("Installяtion"): that one letter may stay in it, no other.
QString LatinPartOf(const QString& context, const QString& text)
{
    // Only the lower-case я (U+044F) is taken out, and only for MainForm, so another Cyrillic
    // letter in that title is still found.
    QString latin = text;
    if (context == QStringLiteral("MainForm"))
        latin.remove(QChar(0x044F));
    return latin;
}

// Texts whose label wraps the Russian by itself, where the longer English
// words are broken by hand so that they keep inside their box.
bool BrokenByHand(const QString& context, const QString& source)
{
    return (context == QStringLiteral("CustForm") && source == QStringLiteral("Вашему компьютеру осталось жить"))
        || (context == QStringLiteral("MaxForm")
            && source == QStringLiteral("Для установки всех компонентов программы требуется: "));
}

// The access key of a control's text: the letter after a single '&'.
QChar AccessKey(const QString& text)
{
    // Lower-cased, so that "&Next" and "&new" both give n and count as the same key. Without an
    // '&', or with one at the very end, the result is a null QChar, which the callers read as no
    // key.
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// The marker is not drawn as a character, so measuring it would make the text seem wider than it
// is. The text is taken by value, and the caller's string stays as it was.
QString WithoutAccessKey(QString text) { return text.remove(QLatin1Char('&')); }

// One text shown on a screen, where it stands and whether it fits there.
struct ShownText {
    // The tests rely on this form: they find captions by the ending "/caption" and menu items by
    // "/MenuItem".
    QString where; // form / control
    QString text;
    QString misfit; // empty when the text fits
};

// Returns an empty string when the text fits, otherwise the sizes for the failure message. The
// height counts only for wrapped text, so callers that pass no wrap may give 0 for it.
QString Misfit(const QFontMetrics& metrics, const QString& text, int width, int height, bool wrap)
{
    if (wrap) {
        // The rectangle is far taller than any label, so the result shows the full height the
        // wrapped text needs. Its width can still exceed the room when a single word is wider than
        // the box, which is why both are compared.
        const QRect needed = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
        if (needed.height() > height || needed.width() > width)
            return QStringLiteral("needs %1x%2, has %3x%4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(width)
                .arg(height);
        return {};
    }
    // Without wrapping, the breaks in the text are the only ones, so each line must fit by itself.
    // The first line that is too wide is the one reported.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const int needed = metrics.horizontalAdvance(line);
        if (needed > width)
            return QStringLiteral("needs %1 px wide, has %2").arg(needed).arg(width);
    }
    return {};
}

QString LabelMisfit(const QLabel& label)
{
    // QLabel treats '&' as an access key marker only when it has a buddy; in other labels the
    // character is drawn and takes up width.
    const QString text = label.buddy() != nullptr ? WithoutAccessKey(label.text()) : label.text();
    const QRect room = label.contentsRect();
    return Misfit(label.fontMetrics(), text, room.width(), room.height(), label.wordWrap());
}

QString ButtonMisfit(const QAbstractButton& button)
{
    // The width that is not free for the text: for check boxes and radio buttons the indicator and
    // its gap, for other buttons the frame on both sides and 2 pixels more. With a frame of 2
    // pixels, a push button loses 2 * 2 + 2 = 6.
    const QStyle* style = button.style();
    int indicator = 0;
    if (qobject_cast<const QCheckBox*>(&button) != nullptr)
        indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button)
            + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button);
    else if (qobject_cast<const QRadioButton*>(&button) != nullptr)
        indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button)
            + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button);
    else
        indicator = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button) + 2;
    return Misfit(
        button.fontMetrics(), WithoutAccessKey(button.text()), button.width() - indicator, button.height(), false);
}

// The width left for the lines of a list or memo beside its frame and its
// vertical scroll bar (the screens are never shown here, so their viewports
// were never laid out).
int TextRoom(const QAbstractScrollArea& view, int margins)
{
    // For instance, a list 200 wide with a frame of 2, a scroll bar of 16 and margins of 4 leaves
    // 200 - 4 - 16 - 4 = 176 pixels.
    return view.width() - 2 * view.frameWidth() - view.style()->pixelMetric(QStyle::PM_ScrollBarExtent) - margins;
}

// Every text of the form and its controls.
std::vector<ShownText> TextsOf(const QWidget& form)
{
    std::vector<ShownText> texts;
    const QString formName = form.objectName();
    // Empty texts are dropped, so the number of entries is the number of texts in use, which the
    // tests compare between languages. An entry added without a misfit counts as fitting:
    // captions, menu titles and actions are not measured.
    auto add = [&](const QObject& where, const QString& text, const QString& misfit = {}) {
        if (!text.isEmpty())
            texts.push_back({formName + QLatin1Char('/') + where.objectName(), text, misfit});
    };
    if (!form.windowTitle().isEmpty())
        texts.push_back({formName + QStringLiteral("/caption"), form.windowTitle(), {}});
    // The search goes through all levels of children, so controls inside group boxes and panels
    // are reached too. A widget is handled by the first branch whose type it has; other widgets
    // add nothing.
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            add(*label, label->text(), LabelMisfit(*label));
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(*button, button->text(), ButtonMisfit(*button));
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            add(*box, box->title(), Misfit(box->fontMetrics(), box->title(), box->width() - 16, box->height(), false));
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            // Each item is measured, not just the current one, since any of them may be chosen.
            for (int i = 0; i < combo->count(); ++i)
                add(*combo, combo->itemText(i),
                    Misfit(combo->fontMetrics(), combo->itemText(i), combo->width() - 24, combo->height(), false));
        } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                add(*list, list->item(i)->text(),
                    Misfit(list->fontMetrics(), list->item(i)->text(), TextRoom(*list, 4), list->height(), false));
        } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) {
            // The memo's lines are measured one by one without wrapping, so the height of 0 plays
            // no part.
            add(*memo, memo->toPlainText(),
                Misfit(memo->fontMetrics(), memo->toPlainText(), TextRoom(*memo, 8), 0, false));
        } else if (const auto* header = qobject_cast<const Platform::HeaderBar*>(widget)) {
            for (int i = 0; i < header->count(); ++i)
                add(*header, header->model()->headerData(i, Qt::Horizontal).toString(),
                    Misfit(header->fontMetrics(), header->model()->headerData(i, Qt::Horizontal).toString(),
                        header->SectionWidth(i) - 6, 0, false));
        } else if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
            add(*menu, menu->title());
        }
    }
    // Whatever follows a tab in an action's text is its shortcut column: "E&xit\tF10" is kept as
    // "E&xit".
    for (const QAction* action : form.findChildren<QAction*>())
        add(*action, action->text().section(QLatin1Char('\t'), 0, 0));
    return texts;
}

// The program's screens, created in the language in use, and destroyed again.
class ShowLanguage : public TestSupport::WidgetTest {
protected:
    void TearDown() override
    {
        // The language holds for the whole application, so it is set back here, where it also
        // happens after a test that stopped at a failed ASSERT.
        Platform::UseLanguage(QStringLiteral("ru"));
        TestSupport::WidgetTest::TearDown();
    }

    // Makes a new set of screens on each call, since their texts follow the language in use at
    // that time. The result holds copies of the strings and stays valid after the Show is gone. A
    // screen that was not found has no entry, which the callers notice by comparing the map's size
    // with kScreens.
    static std::map<QString, std::vector<ShownText>> ScreenTexts()
    {
        Show show;
        MakeMainForm(show);
        MakeScreens(show);
        std::map<QString, std::vector<ShownText>> screens;
        for (const auto& [name, caption] : kScreens) {
            // The screens are looked up among all top-level windows by object name, so the names
            // in kScreens must match exactly.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QLatin1String(name))
                    screens[QString::fromLatin1(name)] = TextsOf(*widget);
            }
        }
        return screens;
    }
};

TEST_F(ShowLanguage, WithoutAChoiceEveryScreenIsRussianAsWritten)
{
    const auto russian = ScreenTexts();
    // Must hold before the loop below, as at() throws for a name that is not in the map.
    ASSERT_EQ(russian.size(), std::size(kScreens)) << "every screen of the program was found";
    for (const auto& [name, caption] : kScreens) {
        SCOPED_TRACE(name);
        const auto& texts = russian.at(QString::fromLatin1(name));
        const QString where = QString::fromLatin1(name) + QStringLiteral("/caption");
        const auto title
            = std::find_if(texts.begin(), texts.end(), [&](const ShownText& t) { return t.where == where; });
        // An empty window title leaves no caption entry, so finding none counts as an empty
        // caption. DOSForm is the one screen that expects this.
        EXPECT_EQ(title == texts.end() ? QString() : title->text, QString::fromUtf8(caption));
    }

    // English and back: nothing of the translation stays behind.
    ASSERT_TRUE(Platform::UseLanguage(QStringLiteral("en")));
    // Screens are really made in English before the switch back; changing the language alone would
    // not show whether making them leaves something behind.
    const auto english = ScreenTexts();
    Platform::UseLanguage(QStringLiteral("ru"));
    const auto again = ScreenTexts();
    for (const auto& [name, texts] : russian) {
        SCOPED_TRACE(name.toStdString());
        const auto& other = again.at(name);
        // The entries are compared by index from here on, so the sizes have to agree first.
        ASSERT_EQ(texts.size(), other.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].where, other[i].where);
            EXPECT_EQ(texts[i].text, other[i].text);
        }
        EXPECT_EQ(english.at(name).size(), texts.size()) << "the same controls carry text in both languages";
    }
    // A text made in code is its source while no translation is installed.
    EXPECT_EQ(QCoreApplication::translate("MainForm", "Installяция вируса Kox v.1.0 rus"),
        QStringLiteral("Installяция вируса Kox v.1.0 rus"));
}

TEST_F(ShowLanguage, InEnglishNoRussianLetterIsLeftAndEveryTextFits)
{
    ASSERT_TRUE(Platform::UseLanguage(QStringLiteral("en")));
    const auto english = ScreenTexts();
    ASSERT_EQ(english.size(), std::size(kScreens));
    size_t count = 0;
    for (const auto& [name, texts] : english)
        count += texts.size();
    // Guards against an empty success: if the walk found few controls, the checks below would pass
    // with hardly anything checked.
    EXPECT_GT(count, 120u) << "the walk reaches the controls";
    for (const auto& [name, texts] : english) {
        // Begins empty for each screen, because the same access key may be used again on another
        // one.
        std::map<QChar, QString> keys;
        for (const ShownText& shown : texts) {
            SCOPED_TRACE(shown.where.toStdString() + ": " + shown.text.toStdString());
            QString latin = shown.text;
            // Only the main caption may keep its one Cyrillic letter; the other texts of that form
            // are checked in full.
            if (shown.where == QStringLiteral("MainForm/caption"))
                latin = LatinPartOf(QStringLiteral("MainForm"), shown.text);
            EXPECT_FALSE(HasCyrillic(latin));
            EXPECT_TRUE(shown.misfit.isEmpty()) << shown.misfit.toStdString();
            // Menu items have keys of their own menu; the rest share the form.
            if (shown.where.contains(QStringLiteral("/MenuItem")) || shown.where.endsWith(QStringLiteral("/caption")))
                continue;
            const QChar key = AccessKey(shown.text);
            if (key.isNull())
                continue;
            // With "&Next" and "&No" on one screen, the first stores n and the second fails here,
            // naming the control that already has the key.
            EXPECT_FALSE(keys.count(key))
                << "the key " << QString(key).toStdString() << " also belongs to " << keys[key].toStdString();
            keys[key] = shown.where;
        }
    }
}

// Applies the same measure to the original texts. A misfit here would point to the measuring or
// the layout, not to the translation.
TEST_F(ShowLanguage, RussianTextsFitTooSoTheMeasureIsFair)
{
    const auto russian = ScreenTexts();
    for (const auto& [name, texts] : russian) {
        for (const ShownText& shown : texts) {
            SCOPED_TRACE(shown.where.toStdString() + ": " + shown.text.toStdString());
            EXPECT_TRUE(shown.misfit.isEmpty()) << shown.misfit.toStdString();
        }
    }
}

// Texts the screens set in code while they run, in the controls that show
// them: each English one fits where its Russian one stood.
struct CodeText {
    // The form's name serves twice: as the object name to find the screen and as the context to
    // look up the translation. The source has to match the translated entry letter for letter, or
    // translate() hands it back unchanged.
    const char* form;
    const char* control;
    const char* source;
    QString (*compose)(const QString& translated);
};

// Lets a text without any figures go through the same call as the composed ones.
QString AsIs(const QString& text) { return text; }
QString WithDrive(const QString& text) { return text.arg(QStringLiteral("C:")); }
// Fills the line with a long figure, the largest signed 32-bit number, so the width is tried near
// its worst: "На диске C: свободно: 2,147,483,647 байт". The unit is translated at the time of the
// call and so follows the language in use.
QString WithFreeSpace(const QString& text)
{
    return text.arg(QStringLiteral("C:")) + QStringLiteral("2,147,483,647")
        + QCoreApplication::translate("MaxForm", " байт");
}
QString WithCopied(const QString& text)
{
    return text + QStringLiteral("100.0") + QCoreApplication::translate("CmpForm", " байт");
}

TEST_F(ShowLanguage, TextsMadeInCodeFitInEnglish)
{
    const CodeText cases[] = {
        {"CopyForm", "LabelSectStr", "Восстанавливается сектор:", &AsIs},
        {"CopyForm", "LabelFileStr", "Лечится файл:", &AsIs},
        {"CmpForm", "LabelInst", "Повтроная установка завершена еще успешнее", &AsIs},
        {"CmpForm", "LabelInst", "Идет повторная установка...", &AsIs},
        {"CmpForm", "LabelCopyProgress", "Скопировано: еще ", &WithCopied},
        {"MaxForm", "LabelDiskFree", "На диске %1 свободно: ", &WithFreeSpace},
        {"CustForm", "LabelFreeStr", "На диске %1 свободно:", &WithDrive},
    };
    for (int language = 0; language < 2; ++language) {
        const QString code = language == 0 ? QStringLiteral("ru") : QStringLiteral("en");
        // Has to come before the screens are made, and the Show lives only for one turn of the
        // loop, so each language gets screens of its own.
        ASSERT_TRUE(Platform::UseLanguage(code));
        Show show;
        MakeMainForm(show);
        MakeScreens(show);
        for (const CodeText& c : cases) {
            SCOPED_TRACE(std::string(c.form) + "/" + c.control + " " + code.toStdString());
            // Starts as null for each case, so a control that is not found stops the test instead
            // of reusing the label of the case before.
            QLabel* label = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QLatin1String(c.form))
                    label = widget->findChild<QLabel*>(QLatin1String(c.control));
            }
            ASSERT_NE(label, nullptr);
            const QString text = c.compose(QCoreApplication::translate(c.form, c.source));
            // An untranslated text comes back as its Russian source, so Cyrillic letters under
            // English reveal it; under Russian they must be there.
            EXPECT_EQ(HasCyrillic(text), language == 0) << text.toStdString();
            // LabelMisfit reads the text from the label itself, so it has to be set before
            // measuring.
            label->setText(text);
            EXPECT_EQ(LabelMisfit(*label), QString()) << text.toStdString();
        }
    }
}

// Every text of the translation is translated: in the .ts and in the .qm
// the program holds, the same, with the structure of its source (lines,
// places for figures, an access key where the source has one).
TEST(ShowTranslation, EveryTextIsTranslatedAlike)
{
    QFile file(QStringLiteral(KOX_TRANSLATION_SOURCE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTranslator compiled;
    ASSERT_TRUE(compiled.load(QStringLiteral(":/translations/inst-kox_en.qm")));
    QXmlStreamReader xml(&file);
    QString context, source;
    int messages = 0;
    // The reader goes through the file once, in order. In a .ts file a context's name comes before
    // its messages and a source before its translation, so at each translation the two variables
    // hold what belongs to it; one name serves all messages of its context.
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("TS")) {
            EXPECT_EQ(xml.attributes().value(QStringLiteral("sourcelanguage")), QStringLiteral("ru"));
            EXPECT_EQ(xml.attributes().value(QStringLiteral("language")), QStringLiteral("en"));
        } else if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            SCOPED_TRACE(context.toStdString() + ": " + source.toStdString());
            // The attribute is read before the text, because readElementText() moves the reader on
            // to the end of the element.
            EXPECT_TRUE(xml.attributes().value(QStringLiteral("type")).isEmpty()) << "unfinished or obsolete";
            const QString translation = xml.readElementText();
            EXPECT_FALSE(translation.isEmpty());
            EXPECT_FALSE(HasCyrillic(LatinPartOf(context, translation))) << translation.toStdString();
            // Where the English is broken by hand it may have more lines than the source, but not
            // fewer; elsewhere the counts must be equal.
            if (BrokenByHand(context, source))
                EXPECT_GE(translation.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
            else
                EXPECT_EQ(translation.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
            // A lost %1 would leave arg() no place for its value, and a surplus one would change
            // what is shown.
            EXPECT_EQ(translation.count(QStringLiteral("%1")), source.count(QStringLiteral("%1")));
            // Only the presence of a key is compared; the letter itself may differ between the
            // languages.
            EXPECT_EQ(AccessKey(translation).isNull(), AccessKey(source).isNull());
            // Fails when the .qm in the program was built from another state of the .ts, even if
            // the .ts alone is complete.
            EXPECT_EQ(compiled.translate(context.toUtf8().constData(), source.toUtf8().constData()), translation);
        }
    }
    // The loop also ends at malformed XML, so this tells a full reading from one that broke off.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 100);
}

} // namespace
