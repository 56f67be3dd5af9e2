#include "InfectMessages.h"

#include <QStringList>

namespace {

constexpr int kNarrowScreenWidth = 800;

QString Rule() { return QString(70, QLatin1Char('-')); }

QString Lines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

} // namespace

QString HangErrorCaption() { return QStringLiteral("System halted error protection failure fatal"); }

QString HangErrorText()
{
    return Lines({
        QStringLiteral("   Ошибка в системе."),
        QStringLiteral("   Привела к возникновению критической ситуации:"),
        QString(),
        QStringLiteral("   ЗАВЕС   [125b]"),
        QString(),
        QStringLiteral("   EAX = 01234567; EBX = 89101112; ECX = 13141516; EDX = 17181920....."),
        Rule(),
        QStringLiteral("   За разъяснениями обращайтесь к дизассемблированному исходному тексту Windows"),
    });
}

QString DoubleHangErrorCaption(int screenWidth)
{
    if (screenWidth < kNarrowScreenWidth)
        return QStringLiteral("Тел.тех.поддержки польз-лей:01(позвать Вуню)");
    return QStringLiteral("Тел.тех.поддержки пользователей: 01(позвать Вуню)");
}

QString DoubleHangErrorText()
{
    return Lines({
        QStringLiteral("   Ошибка в системе."),
        QStringLiteral("   Привела к возникновению критической ситуации:"),
        QString(),
        QStringLiteral("   ДВОЙНОЙ ЗАВЕС   [113prim]"),
        QString(),
        QStringLiteral("   EAX = 32332223; EBX = 33233333; ECX = 232333.2; EDX = -2333222....."),
        Rule(),
        QStringLiteral("   За разъяснениями обращайтесь сами к себе до переполнения стека"),
    });
}

QString ComputerDestroyedCaption() { return QStringLiteral("Computer Destroyed"); }

QString ComputerDestroyedText()
{
    return Lines({
        QStringLiteral("   Неустранимая ошибка #%$&%#&%$#-блин!!!"),
        QStringLiteral("   Ошибка в модуле VIRUS.DLL: \"Устройство KOX_VxD.DRV не установлено или установлено "
                       "неверно\" привела к:"),
        QString(),
        QStringLiteral("   ОБЩЕЕ НАРУШЕНИЕ ЗАЩИТЫ   [0]"),
        QString(),
        QStringLiteral("   EAX = EBX = ECX = EDX = ") + QString(38, QLatin1Char('0')) + QStringLiteral("....."),
        Rule(),
        QStringLiteral("   Рекомендация по устранению ошибки:   выбросите компьютер"),
        QString(),
        QStringLiteral("   Нажмите \"OK\" для НЕМЕДЛЕННОГО ВЫХОДА В DOS"),
    });
}
