#pragma once
// The About box. Its texts are fixed: they do not follow the language.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <functional>

class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);
    void Set_Lang() {}  // nothing follows the language

    // Opens a link; the browser by default.
    std::function<void(const QUrl&)> Open_Link;

    QLabel* I_Logo;
    QLabel* L_Product;
    QLabel* L_Desc;
    QLabel* L_Version;
    QLabel* L_Code;
    QLabel* L_Document;
    QLabel* LL_Web;
    QPushButton* Btn_OK;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
