/*
 * Builds the zoom slider and the splitter as children of the given parent, which then deletes
 * them. The splitter gets only its painting here; its mouse handlers stay empty, so presses are
 * refused until the caller sets them.
 */
#include "info/SingleViewControls.h"

#include "info/SingleViewCanvas.h"
#include "info/SingleViewPaint.h"

#include <QSlider>

namespace SingleViewControls {

QSlider* makeZoomSlider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QStringLiteral("Slider1"));
    slider->setAccessibleName(QStringLiteral("Thumbnail zoom"));
    slider->setRange(0, 100);
    slider->setValue(50);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    slider->setTracking(true);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(10);
    return slider;
}

SingleViewCanvas* makeSplitter(QWidget* parent)
{
    auto* splitter = new SingleViewCanvas(QStringLiteral("CanvasTrimmer"), parent);
    // Replaces the accessible name the canvas took from its object name.
    splitter->setAccessibleName(QStringLiteral("Splitter"));
    splitter->setCursor(Qt::SizeHorCursor);
    // The canvas holds this handler itself, so the captured pointer stays valid; the size is read
    // at each paint and follows a resize.
    splitter->onPaint = [splitter](QPainter& p) { SingleViewPaint::splitterGrip(p, splitter->size()); };
    return splitter;
}

} // namespace SingleViewControls
