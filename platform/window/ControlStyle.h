#pragma once
// The style of the templates' check boxes and radio buttons: Qt's own style
// with the indicator metrics of the dialogs the templates were drawn for, a
// 13-pixel box or circle with the caption 3 pixels after it. Qt's style takes
// 14 and 6, which leaves a caption sized for those dialogs 3 pixels short
// ("ﾀｸﾞｼﾞｬﾝﾌﾟ形式" cut through its last character, "その他区切" running into
// the edit beside it). Both figures follow the base style's scaling.

#include <QProxyStyle>

namespace platform {

class ControlStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// The one instance, owned by the application.
QStyle* TemplateControlStyle();

}  // namespace platform
