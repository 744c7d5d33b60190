#pragma once
// The About box. Its texts are fixed, except the workspace line, which follows the language.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <functional>

struct TWorkspace;

class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(const TWorkspace& ws, QWidget* parent = nullptr);
    void Set_Lang();  // the workspace line

    // Opens a link; the browser by default.
    std::function<void(const QUrl&)> Open_Link;

    QLabel* I_Logo;
    QLabel* L_Product;
    QLabel* L_Desc;
    QLabel* L_Version;
    QLabel* L_Code;
    QLabel* L_Document;
    QLabel* L_Workspace_Caption;
    QLabel* L_Workspace;  // the folder and its kind
    QLabel* LL_Web;
    QPushButton* Btn_OK;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TWorkspace& ws_;
};
