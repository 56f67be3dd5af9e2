#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// The two directory edits accept only what a DOS program could be given: the
// printable characters of the Cyrillic DOS code page 866. Anything else is
// refused quietly, whether typed, pasted or dropped.

// Printable ASCII and the 128 characters of the code page's upper half.
bool IsCp866Character(QChar character);
bool IsCp866Text(const QString& text);

// The filter of an edit: a change that brings in a character outside the code
// page is undone at once, without a sound. Only what a change brings in is
// judged: text that the program itself puts into the edit is not, and a
// foreign character already in the edit (a directory with "ä" in its name)
// neither stops the user from typing on nor lets a foreign one in.
class Cp866Filter : public QValidator {
    Q_OBJECT
public:
    // Filters the edit it belongs to.
    explicit Cp866Filter(QLineEdit* edit);

    State validate(QString& input, int& position) const override;

private:
    void Remember(const QString& text);

    const QLineEdit* m_edit;
    QString m_before; // the edit's text before the change being judged
};
