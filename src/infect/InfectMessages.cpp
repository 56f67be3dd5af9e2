/*
 * Composes the captions and bodies of three mock crash boxes. Each body is a list of lines that
 * Lines joins, with Rule as the divider. The Russian texts are looked up in the CopyForm context
 * at each call, so they follow the translator installed at that moment, while the register dumps
 * and the English captions stay literal.
 */
#include "InfectMessages.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr int kNarrowScreenWidth = 800;

QString Rule() { return QString(70, QLatin1Char('-')); }

// Separators go only between lines, so an empty entry becomes a blank line and the last line has
// no CR LF after it.
QString Lines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

} // namespace

QString HangErrorCaption() { return QStringLiteral("System halted error protection failure fatal"); }

QString HangErrorText()
{
    // The register line is exactly as wide as the rule: 3 blanks, three groups of 16 characters,
    // one of 14 and 5 dots make 70.
    return Lines({
        QCoreApplication::translate("CopyForm", "   Ошибка в системе."),
        QCoreApplication::translate("CopyForm", "   Привела к возникновению критической ситуации:"),
        QString(),
        QCoreApplication::translate("CopyForm", "   ЗАВЕС   [125b]"),
        QString(),
        QStringLiteral("   EAX = 01234567; EBX = 89101112; ECX = 13141516; EDX = 17181920....."),
        Rule(),
        QCoreApplication::translate(
            "CopyForm", "   За разъяснениями обращайтесь к дизассемблированному исходному тексту Windows"),
    });
}

QString DoubleHangErrorCaption(int screenWidth)
{
    // The test is strict: a width of 799 gets the short caption, 800 the full one.
    if (screenWidth < kNarrowScreenWidth)
        return QCoreApplication::translate("CopyForm", "Тел.тех.поддержки польз-лей:01(позвать Вуню)");
    return QCoreApplication::translate("CopyForm", "Тел.тех.поддержки пользователей: 01(позвать Вуню)");
}

QString DoubleHangErrorText()
{
    return Lines({
        QCoreApplication::translate("CopyForm", "   Ошибка в системе."),
        QCoreApplication::translate("CopyForm", "   Привела к возникновению критической ситуации:"),
        QString(),
        QCoreApplication::translate("CopyForm", "   ДВОЙНОЙ ЗАВЕС   [113prim]"),
        QString(),
        QStringLiteral("   EAX = 32332223; EBX = 33233333; ECX = 232333.2; EDX = -2333222....."),
        Rule(),
        QCoreApplication::translate("CopyForm", "   За разъяснениями обращайтесь сами к себе до переполнения стека"),
    });
}

QString ComputerDestroyedCaption() { return QStringLiteral("Computer Destroyed"); }

QString ComputerDestroyedText()
{
    // The zeros fill the register line to the width of the rule: 3 blanks, 24 characters of names
    // and equals signs, 38 zeros and 5 dots make 70.
    return Lines({
        QCoreApplication::translate("CopyForm", "   Неустранимая ошибка #%$&%#&%$#-блин!!!"),
        QCoreApplication::translate("CopyForm",
            "   Ошибка в модуле VIRUS.DLL: \"Устройство KOX_VxD.DRV не установлено или установлено "
            "неверно\" привела к:"),
        QString(),
        QCoreApplication::translate("CopyForm", "   ОБЩЕЕ НАРУШЕНИЕ ЗАЩИТЫ   [0]"),
        QString(),
        QStringLiteral("   EAX = EBX = ECX = EDX = ") + QString(38, QLatin1Char('0')) + QStringLiteral("....."),
        Rule(),
        QCoreApplication::translate("CopyForm", "   Рекомендация по устранению ошибки:   выбросите компьютер"),
        QString(),
        QCoreApplication::translate("CopyForm", "   Нажмите \"OK\" для НЕМЕДЛЕННОГО ВЫХОДА В DOS"),
    });
}
