/*
 * Shows fixed captions through a QHeaderView that owns a small model of its own, filled and
 * attached in the constructor.
 */
#include "HeaderBar.h"

#include <QStandardItemModel>

namespace Platform {

HeaderBar::HeaderBar(QWidget* parent, const std::vector<Section>& sections)
    : QHeaderView(Qt::Horizontal, parent)
    , m_sections(new QStandardItemModel(0, static_cast<int>(sections.size()), this))
{
    // The sections are only captions: a model without rows holds them.
    for (int index = 0; index < static_cast<int>(sections.size()); ++index)
        m_sections->setHeaderData(index, Qt::Horizontal, sections[index].caption);
    // The header takes its section count from the model, so this has to come before the
    // resizeSection calls below, which need existing sections.
    setModel(m_sections);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(1);
    // Fixed stops the user's dragging; resizeSection still works from code.
    setSectionResizeMode(QHeaderView::Fixed);
    setFocusPolicy(Qt::NoFocus);
    for (int index = 0; index < static_cast<int>(sections.size()); ++index)
        resizeSection(index, sections[index].width);
}

} // namespace Platform
