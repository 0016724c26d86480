/*
 * Makes Tahoma the application's font when it can be had, and builds the fonts that single forms
 * set on themselves. The font database is asked first; font files are loaded from a fixed list of
 * folders only when it does not know the family. The form fonts do not wait for that outcome: they
 * just name the family, and Qt picks a substitute when it is absent.
 */
#include "widgets/ProgramFont.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace pelmora::widgets {

namespace {

const QString kFamily = QStringLiteral("Tahoma");
constexpr int kPointSize = 8;

// Where the faces may be: the folder of the wine fonts package, and the usual font folders.
const QStringList& fontFolders()
{
    static const QStringList folders = {
        QStringLiteral("/usr/share/wine/fonts"),
        QStringLiteral("/usr/share/fonts/truetype/wine"),
        QStringLiteral("/usr/local/share/wine/fonts"),
    };
    return folders;
}

bool registerFaces()
{
    bool found = false;
    for (const QString& folder : fontFolders()) {
        const QDir dir(folder);
        for (const QString& file : {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")}) {
            // addApplicationFont returns -1 on failure. Both files are tried before the folder is
            // judged, and one that loads is enough to end the search.
            if (dir.exists(file) && QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0)
                found = true;
        }
        if (found)
            return true;
    }
    return false;
}

} // namespace

QFont formFont(qreal points)
{
    QFont font(kFamily);
    font.setPointSizeF(points);
    return font;
}

QFont boldFormFont(qreal points)
{
    QFont font = formFont(points);
    font.setBold(true);
    return font;
}

bool UseProgramFont()
{
    // A static, so the first call's answer is final: later calls neither search nor set the font
    // again.
    static const bool inUse = [] {
        if (!QFontDatabase::hasFamily(kFamily) && !registerFaces())
            return false;
        QFont font(kFamily, kPointSize);
        QApplication::setFont(font);
        return true;
    }();
    return inUse;
}

} // namespace pelmora::widgets
