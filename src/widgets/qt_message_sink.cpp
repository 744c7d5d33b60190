#include "widgets/qt_message_sink.h"

#include <QMessageBox>

#include "common/product.h"

namespace {
const QString caption = QString::fromLatin1(TProduct::Software_Code);
}

void QtMessageSink::Error(const std::string& text)
{
    QMessageBox::critical(parent_, caption, QString::fromStdString(text));
}

void QtMessageSink::Warning(const std::string& text)
{
    QMessageBox::warning(parent_, caption, QString::fromStdString(text));
}

void QtMessageSink::Information(const std::string& text)
{
    QMessageBox::information(parent_, caption, QString::fromStdString(text));
}

bool QtMessageSink::Confirm(const std::string& text)
{
    return QMessageBox::question(parent_, caption, QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
