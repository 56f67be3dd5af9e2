#include "ComboBox.h"

#include <QAbstractItemView>
#include <algorithm>

namespace Platform {

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

// Entries may have been added since the list was last shown, so each is
// measured now. The list's delegate takes an entry's size from its size
// hint data when it has one, its own measure otherwise.
void ComboBox::showPopup()
{
    QAbstractItemView* list = view();
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        setItemData(row, QVariant(), Qt::SizeHintRole);
        QSize size = list->sizeHintForIndex(model()->index(row, modelColumn()));
        if (m_itemHeight > 0)
            size.setHeight(m_itemHeight);
        setItemData(row, size, Qt::SizeHintRole);
        widest = std::max(widest, size.width());
    }
    list->setMinimumWidth(widest + 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, list));
    QComboBox::showPopup();
}

} // namespace Platform
