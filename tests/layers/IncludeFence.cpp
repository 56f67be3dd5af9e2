#include "IncludeFence.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>

namespace {

const QStringList kStages {"detect", "setup", "custom", "infect", "finale"};
// The platform's parts are libraries of their own, each a layer.
const QStringList kPlatform {"platform/system", "platform/audio", "platform/widgets", "platform/app"};

QString Canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

} // namespace

IncludeFence::Rules IncludeFence::ProgramRules()
{
    Rules rules;
    rules["platform/system"] = {};
    rules["platform/audio"] = {"platform/system"};
    rules["platform/widgets"] = {"platform/system"};
    rules["platform/app"] = {"platform/widgets", "platform/system"};
    rules["assets"] = {};
    rules["paths"] = kPlatform;
    rules["shell"] = QStringList {"paths", "assets"} + kPlatform;
    for (const QString& stage : kStages)
        rules[stage] = QStringList {"shell", "paths", "assets"} + kPlatform;
    rules["program"] = QStringList {"shell", "paths", "assets"} + kPlatform + kStages;
    return rules;
}

IncludeFence::IncludeFence(QString repositoryRoot, Rules rules)
    : m_root(Canonical(repositoryRoot))
    , m_rules(std::move(rules))
{
}

QStringList IncludeFence::Breaches() const
{
    QStringList breaches;
    for (const QString& top : {QStringLiteral("src"), QStringLiteral("assets")}) {
        QDirIterator files(m_root + "/" + top, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            breaches += BreachesIn(files.next());
    }
    breaches.sort();
    return breaches;
}

QStringList IncludeFence::BreachesIn(const QString& file) const
{
    static const QRegularExpression include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    const QString layer = LayerOf(Canonical(file));
    QFile source(file);
    if (layer.isEmpty() || !source.open(QIODevice::ReadOnly))
        return {};
    QStringList breaches;
    const QString relativeFile = QDir(m_root).relativeFilePath(file);
    for (const QString& line : QString::fromUtf8(source.readAll()).split('\n')) {
        const auto match = include.match(line);
        if (!match.hasMatch())
            continue;
        const QString spelling = match.captured(2);
        const QString target = Resolve(file, spelling, match.captured(1) == "\"");
        if (target.isEmpty())
            continue; // the toolkit's, the system's or a generated file
        const QString reached = LayerOf(target);
        if (reached != layer && !m_rules.value(layer).contains(reached))
            breaches << QStringLiteral("%1: %2%3%4 reaches %5")
                            .arg(relativeFile, match.captured(1), spelling,
                                match.captured(1) == "\"" ? QStringLiteral("\"") : QStringLiteral(">"),
                                reached.isEmpty() ? QStringLiteral("outside the layers") : reached);
    }
    return breaches;
}

// Every place the spelling could name a file of ours: beside the includer
// (quoted only), under a layer's root (src/, where each layer's folder is
// its include root's only entry), and under the repository's root.
QString IncludeFence::Resolve(const QString& file, const QString& spelling, bool quoted) const
{
    QStringList candidates;
    if (quoted)
        candidates << QFileInfo(file).absolutePath() + "/" + spelling;
    candidates << m_root + "/src/" + spelling << m_root + "/" + spelling;
    for (const QString& candidate : std::as_const(candidates)) {
        const QString found = Canonical(candidate);
        if (!found.isEmpty() && found.startsWith(m_root + "/"))
            return found;
    }
    return {};
}

// The layer a file of the repository belongs to; empty outside src/ and
// assets/ (the tests, the tools). A folder of src/ belongs to the deepest
// layer the rules name around it ("paths/dos" to "paths"); one they do not
// name at all is a layer of its own, which may include nothing but itself.
QString IncludeFence::LayerOf(const QString& path) const
{
    const QStringList parts = QDir(m_root).relativeFilePath(path).split('/');
    if (parts.size() >= 2 && parts[0] == "assets")
        return QStringLiteral("assets");
    if (parts.size() < 3 || parts[0] != "src")
        return {};
    const QStringList folders = parts.mid(1, parts.size() - 2);
    for (qsizetype depth = folders.size(); depth > 0; --depth) {
        const QString folder = folders.first(depth).join('/');
        if (m_rules.contains(folder))
            return folder;
    }
    return folders.join('/');
}
