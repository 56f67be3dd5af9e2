#pragma once

#include <QString>
#include <QValidator>

// The two directory edits accept only what a DOS program could be given: the
// printable characters of the Cyrillic DOS code page 866. Anything else is
// refused quietly, whether typed, pasted or dropped.

// Printable ASCII and the 128 characters of the code page's upper half.
bool IsCp866Character(QChar character);
bool IsCp866Text(const QString& text);

// The filter of an edit: a change that brings in a character outside the code
// page is undone at once, without a sound. Text that the program itself puts
// into the edit is not judged.
class Cp866Filter : public QValidator {
    Q_OBJECT
public:
    explicit Cp866Filter(QObject* parent);

    State validate(QString& input, int& position) const override;
};
