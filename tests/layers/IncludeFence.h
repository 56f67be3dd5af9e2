#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Reads every #include of the program's own sources, resolves it the ways a
// compiler could (beside the including file, through the layers' include
// roots, from the repository's root), and reports each one that reaches a
// layer the including layer may not see: whatever the spelling, "../",
// "src/..." and <...> included.
class IncludeFence {
public:
    // Layer name -> the layers below it that it may include. A layer is a
    // folder of src/ ("shell", or "platform/app" where the folder's parts are
    // layers of their own), or "assets".
    using Rules = QMap<QString, QStringList>;

    // The program's layers as the build links them.
    static Rules ProgramRules();

    IncludeFence(QString repositoryRoot, Rules rules);

    // One line per breach: "src/detect/A.cpp: \"../program/B.h\" reaches program".
    QStringList Breaches() const;

private:
    QStringList BreachesIn(const QString& file) const;
    QString Resolve(const QString& file, const QString& spelling, bool quoted) const;
    QString LayerOf(const QString& path) const;

    QString m_root;
    Rules m_rules;
};
