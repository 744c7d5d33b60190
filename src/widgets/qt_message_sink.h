#pragma once
#include <QString>
#include <QWidget>

#include "common/message_sink.h"
#include "common/text_table.h"

// Text `index` of the run's table as a QString.
inline QString T(int index) { return QString::fromStdString(Text(index)); }

// Modal message boxes over the dialog that raised them: the modal dialog on top, else the active
// window, else `parent`. One sink serves every screen, so the box follows whichever is in front.
class QtMessageSink : public MessageSink {
public:
    explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
    QWidget* Box_Parent() const;
    void Error(const std::string& text) override;
    void Warning(const std::string& text) override;
    void Information(const std::string& text) override;
    bool Confirm(const std::string& text) override;

private:
    QWidget* parent_;
};
