/*
 * Builds a small window of fixed content: a label with the author's picture, whose hint is also
 * its accessible name, on the palette's highlight colour.
 */
#include "ui/About.h"

#include "ui/aussehen/Aussehen.h"
#include "ui/fensterverhalten/Hinweiszeiten.h"
#include "ui/texte/Texte.h"

#include <QLabel>

TAutor* Autor = nullptr;

TAutor::TAutor(QWidget* parent) : Seitenfenster(parent, QSize(186, 189), Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Der Autor"));
    aussehen::hintergrund(this, palette().color(QPalette::Active, QPalette::Highlight));
    setFont(aussehen::sansSerif(11, false));

    HurloBild = new QLabel(this);
    HurloBild->setObjectName(QStringLiteral("HurloBild"));
    HurloBild->setPixmap(aussehen::bild(QStringLiteral("autor.xpm")));
    HurloBild->move(16, 16);
    // The label takes its size from the picture, so this has to come after setPixmap; before it,
    // the label would be sized as empty.
    HurloBild->adjustSize();
    HurloBild->setCursor(Qt::PointingHandCursor);
    HurloBild->setToolTip(texte::AutorHinweis);
    // A reader names the picture by what its hint says.
    HurloBild->setAccessibleName(texte::AutorHinweis);
    hinweisZeiten(HurloBild, std::chrono::milliseconds(500), std::chrono::milliseconds(2500));
}
