/*
 * Shows the program's messages as modal Qt boxes captioned with the software code, each parented
 * over whichever window is in front when it is raised. Confirm blocks until the box closes and
 * returns true only for Yes.
 */
#include "widgets/qt_message_sink.h"

#include <QApplication>
#include <QMessageBox>

#include "common/product.h"

namespace {
const QString caption = QString::fromLatin1(TProduct::Software_Code);
}

QWidget* QtMessageSink::Box_Parent() const
{
    // A modal dialog wins over the active window so the box stacks above the dialog, not behind
    // it.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return parent_;
}

void QtMessageSink::Error(const std::string& text)
{
    QMessageBox::critical(Box_Parent(), caption, QString::fromStdString(text));
}

void QtMessageSink::Warning(const std::string& text)
{
    QMessageBox::warning(Box_Parent(), caption, QString::fromStdString(text));
}

void QtMessageSink::Information(const std::string& text)
{
    QMessageBox::information(Box_Parent(), caption, QString::fromStdString(text));
}

bool QtMessageSink::Confirm(const std::string& text)
{
    return QMessageBox::question(Box_Parent(), caption, QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
