#pragma once

#include "ComponentSizes.h"
#include "platform/app/Screen.h"
#include "shell/ShowScreen.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ExitQuestion;
struct Installation;
namespace Platform {
class HeaderBar;
class TickClock;
} // namespace Platform

// The countdown lives for the whole run, not for one showing of the form.
struct LifeCountdown {
    bool pending = true;   // until the first call of UpdateCountdown
    int32_t start = 0;     // the tick count of that call
    bool lifeOver = false; // the end-of-life message came
};

// The custom installation: nine components whose sizes add up to one byte
// more than the target drive has free, so OK lets the user on only once the
// documentation is unchecked; the source and destination directories; and the
// countdown of the computer's remaining life, which ends the whole program
// three hours after its first idle pass, whatever screen is up then.
class CustomInstall : public ShowScreen {
    Q_OBJECT
public:
    explicit CustomInstall(Installation& plan, ExitQuestion& exitQuestion, QWidget* parent = nullptr);

    // The click handler of check boxes 1 to 8: they cannot be unchecked.
    void MandatoryComponentClick(QCheckBox* box);
    void CheckBoxCpn9Click();
    void RecalcRequiredSpace();
    void ButtonOkClick();

    void EditSourEnter();
    void EditSourExit();
    // Whether the key was swallowed.
    bool EditSourKeyPress(int key);
    void EditDestEnter();
    void EditDestExit();
    bool EditDestKeyPress(int key);

    // Tick of the idle scheduler at every pass, whether or not this form is
    // shown: counts the life time down and ends the program when it is over.
    void UpdateCountdown(bool& done);

    // Component n counts from 1.
    int64_t ComponentSize(int n) const { return m_componentSizes.at(n - 1); }
    int64_t RequiredSpace() const { return m_requiredSpace; }
    int64_t FreeSpace() const { return m_freeSpace; }

    // The clock of the countdown; the system's unless a test gives its own.
    void UseClock(const Platform::TickClock& clock) { m_clock = &clock; }
    const LifeCountdown& CountdownState() const { return m_countdown; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FindControls();
    void ConnectEdits();
    void ConnectHandlers();
    void ShowSizes();
    void ShowCountdown(int32_t remainingMs);
    // Enter and Esc stay with an edit while it has the focus.
    void WithdrawButtonRoles();
    void RestoreButtonRoles();

    ComponentSizes m_componentSizes {};
    int64_t m_requiredSpace = 0;
    int64_t m_freeSpace = 0;
    const Platform::TickClock* m_clock = nullptr;
    Installation& m_plan;
    LifeCountdown m_countdown;

    std::array<QCheckBox*, kComponentCount> m_checkBoxes {};
    std::array<QLabel*, kComponentCount> m_sizeLabels {};
    std::array<QLabel*, 4> m_timeLabels {};
    Platform::HeaderBar* m_header = nullptr;
    QLabel* m_labelNeed = nullptr;
    QLabel* m_labelFree = nullptr;
    QLabel* m_labelFreeStr = nullptr;
    QLineEdit* m_editSour = nullptr;
    QLineEdit* m_editDest = nullptr;
    QPushButton* m_buttonOk = nullptr;
    QPushButton* m_buttonCancel = nullptr;
};
