#pragma once

class QSlider;
class QWidget;
class SingleViewCanvas;

// Controls both single-view windows (information and editor) make the same way.
namespace SingleViewControls {

// The browser's zoom slider, 0..100 starting in the middle, tracking every step.
QSlider* makeZoomSlider(QWidget* parent);
// The splitter between browser and list: a grip drawn on a narrow canvas with a resize cursor.
SingleViewCanvas* makeSplitter(QWidget* parent);

} // namespace SingleViewControls
