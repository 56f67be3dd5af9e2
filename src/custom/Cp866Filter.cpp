#include "Cp866Filter.h"

#include <QLineEdit>
#include <algorithm>
#include <array>

namespace {

// Codes 0x80 to 0xFF of code page 866, in code order.
constexpr std::array<char16_t, 128> kUpperHalf = {
    // А to Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B,
    0x042C, 0x042D, 0x042E, 0x042F,
    // а to п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D,
    0x043E, 0x043F,
    // shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C,
    0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518,
    0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // р to я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D,
    0x044E, 0x044F,
    // Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ and the no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4,
    0x25A0, 0x00A0};

} // namespace

bool IsCp866Character(QChar character)
{
    const char16_t code = character.unicode();
    if (code >= 0x20 && code <= 0x7E)
        return true;
    return std::find(kUpperHalf.begin(), kUpperHalf.end(), code) != kUpperHalf.end();
}

bool IsCp866Text(const QString& text) { return std::all_of(text.begin(), text.end(), IsCp866Character); }

Cp866Filter::Cp866Filter(QLineEdit* edit)
    : QValidator(edit)
    , m_edit(edit)
    , m_before(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, &Cp866Filter::Remember);
}

void Cp866Filter::Remember(const QString& text) { m_before = text; }

QValidator::State Cp866Filter::validate(QString& input, int&) const
{
    // The edit counts as unmodified while it holds what the program put in
    // (putting text in clears the user's changes): that text is not judged.
    // Judging it would also end the edit's undoing of refused changes, which
    // it does only while its text counts as valid.
    if (!m_edit->isModified())
        return Acceptable;
    // What the change brought in: the text between what it left alike at
    // either end.
    const qsizetype shorter = std::min(input.size(), m_before.size());
    qsizetype head = 0;
    while (head < shorter && input[head] == m_before[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && input[input.size() - 1 - tail] == m_before[m_before.size() - 1 - tail])
        ++tail;
    return IsCp866Text(input.mid(head, input.size() - head - tail)) ? Acceptable : Invalid;
}
