#pragma once
// What the desktop says about how forms should look: the screen's density
// (Xft.dpi in the X server's resources, or VX_SCALE) and whether the colours
// are light or dark (VX_THEME, GTK_THEME, the XSETTINGS manager's theme).
// Everything here is read without waiting on any service, so a program
// starts as fast with it as without.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/Graphics.h"

namespace vcl {

// ---- density ----

// The largest scale forms are drawn at.
inline constexpr double kMaxScale = 4;

// A scale as VX_SCALE gives it: a decimal number from 1 to kMaxScale, such as
// 1, 1.25, 1.5 or 2; EConvertError for anything else.
double ParseScale(std::string_view Text);
// The scale of a screen of this density: 1 up to 96 dpi, above it dpi / 96
// to the nearest quarter (144 dpi is 1.5, 192 dpi is 2), kMaxScale at most.
double ScaleForDpi(double Dpi);
// Xft.dpi of the X server's resources (the RESOURCE_MANAGER string of the
// root window); none when it is not there or not a positive number.
std::optional<double> XftDpi(std::string_view Resources);
// VX_SCALE when it is set and not empty; EConvertError when it is no scale.
std::optional<double> ScaleFromEnvironment();
// The scale of forms on an X screen with these resources: VX_SCALE, else Xft.dpi.
double ScreenScale(std::string_view Resources);

// ---- colour scheme ----

// A string setting of XSETTINGS data (the _XSETTINGS_SETTINGS property the
// settings manager keeps); none when it is not there or the data is malformed.
std::optional<std::string> XSettingsString(std::span<const std::uint8_t> Data, std::string_view Name);
// Whether a theme name, as Net/ThemeName or GTK_THEME give it, is of a dark
// theme: "Adwaita-dark", "Adwaita:dark", "Yaru-Dark"...
bool IsDarkThemeName(std::string_view Name);
// The scheme the environment asks for: VX_THEME (dark, else light), else
// GTK_THEME's theme; none when neither is set.
std::optional<TColorScheme> EnvironmentScheme();

}  // namespace vcl
