#pragma once

#include <QTabWidget>

/// Stand-in for the Microsoft Tabbed Dialog control (SSTab). Click: whenever another tab
/// becomes the selected one, by the operator's click or by the program setting the current
/// tab, with the tab selected before. Selecting the tab already selected raises nothing, and
/// so does adding or removing tabs (Qt selects the first tab added without a choice).
class SSTab : public QTabWidget {
    Q_OBJECT

public:
    explicit SSTab(QWidget* parent = nullptr);

signals:
    void Click(int previousTab);

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    void noteTab();

    int lastTab_ = -1;
    int lastCount_ = 0;
};
