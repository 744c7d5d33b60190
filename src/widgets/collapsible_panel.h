#pragma once
#include <QToolButton>
#include <QWidget>

// A panel with a clickable caption bar that collapses and expands its body.
class TCollapsible_Panel : public QWidget {
    Q_OBJECT
public:
    explicit TCollapsible_Panel(QWidget* parent = nullptr);

    QWidget* Body() const { return body_; }
    QToolButton* Header() const { return header_; }
    void Set_Caption(const QString& text) { header_->setText(text); }
    bool Is_Expanded() const { return header_->isChecked(); }
    void Set_Expanded(bool expanded) { header_->setChecked(expanded); }

private:
    QToolButton* header_;
    QWidget* body_;
};
