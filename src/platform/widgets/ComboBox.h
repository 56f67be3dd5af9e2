#pragma once

#include <QComboBox>

namespace Platform {

// A combo box whose drop-down list shows every entry whole, as the old
// system's did: each entry as high as the design's item height, and the
// list as wide as its widest entry when that is wider than the box (a
// directory offered as an entry is often longer than the box is wide; Qt
// would cut its middle out).
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    // The height of an entry of the list in pixels; 0 for the font's own.
    void SetItemHeight(int pixels) { m_itemHeight = pixels; }
    int ItemHeight() const { return m_itemHeight; }

    void showPopup() override;

private:
    int m_itemHeight = 0;
};

} // namespace Platform
