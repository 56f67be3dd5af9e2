#pragma once

#include <QHeaderView>
#include <QString>
#include <vector>

class QStandardItemModel;

namespace Platform {

// The header control of the old class library: a row of captioned sections
// standing over a list that is not its own, side by side from the left edge.
// The user can neither resize, move nor click the sections; the screen's code
// may set their widths.
class HeaderBar : public QHeaderView {
    Q_OBJECT
public:
    struct Section {
        QString caption;
        int width;
    };

    HeaderBar(QWidget* parent, const std::vector<Section>& sections);

    int SectionCount() const { return count(); }
    int SectionWidth(int index) const { return sectionSize(index); }
    void SetSectionWidth(int index, int width) { resizeSection(index, width); }

private:
    QStandardItemModel* m_sections = nullptr;
};

} // namespace Platform
