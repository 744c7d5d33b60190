#pragma once
#include <QLabel>
#include <QWidget>

// The panel at the top of every screen: the software code and a subtitle.
class TitlePanel : public QWidget {
    Q_OBJECT
public:
    explicit TitlePanel(QWidget* parent = nullptr);
    void Set_Subtitle(const QString& text) { subtitle_->setText(text); }
    QLabel* Code_Label() const { return code_; }
    QLabel* Subtitle_Label() const { return subtitle_; }

private:
    QLabel* code_;
    QLabel* subtitle_;
};
