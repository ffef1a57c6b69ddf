#pragma once

#include <QWidget>

// The vibrancy background behind a window's content. There is no compositor blur to ask for
// here, so the view paints a plain backdrop by its material (light or dark) and keeps the
// material, blending and state the windows set, applying them once it has opened.
class NSVisualEffectView : public QWidget
{
    Q_OBJECT
public:
    enum NSVisualEffectMaterial : int { LightMaterial = 1, DarkMaterial = 2 };
    enum NSVisualEffectBlendingMode : int { BehindWindow = 0, WithinWindow = 1 };
    enum NSVisualEffectState : int { FollowsWindowActiveState = 0, Active = 1, Inactive = 2 };

    explicit NSVisualEffectView(QWidget* parent = nullptr);

    // Makes the backdrop and applies the stored values; runs once, at the latest when the view is
    // first shown.
    void Event_Open();
    bool isOpen() const { return m_open; }

    void setMaterial(int material);
    int material() const { return mMaterial; }
    // The backdrop's blending; 0 while there is no backdrop yet, whatever was stored.
    int blending() const;
    void setBlending(int blending);
    void setState(int state);
    int state() const { return mState; }
    void setMaskImage(const QImage& mask);

    static bool available();
    // Covers the whole window, following its edges.
    void fillWindow();

    // The backdrop colour of a material.
    static QColor backdropColour(int material);

signals:
    void opened();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_open = false;
    bool m_fillsWindow = false;
    int mMaterial = LightMaterial;
    int mBlending = BehindWindow;
    int mState = FollowsWindowActiveState;
    int m_backdropBlending = BehindWindow;
    QImage m_mask;
};
