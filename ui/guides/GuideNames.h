#pragma once

// The names the guides find their targets by, shared with the screens that carry them. Objects
// named after content (an app icon by its app's Name, a schedule row by its schedule's Name, a
// post by its id in decimal, a contact's toggle by its contact's Name) are named by the screens
// from the records; the fixed names are here.
//
// Offsets the guides put hands at are given in guide units: one guide unit is a tenth of the
// game canvas's height (the canvas camera's view is 10 units tall), 234 canvas units at
// 1080 x 2340. A text's pixels per unit (its layout pixels over canvas units) turns layout
// positions into the text's local units first.

namespace Brevant::UI::Guide::Names {

inline constexpr const char* HpNumber = "UIHpNumber";                 // the schedule app's battery counter
inline constexpr const char* TimelineReply = "UITimelineReply_{0}";   // a reply view, by its item id
inline constexpr const char* AppointConfirm = "BtnConfirm";           // the appoint dialog's confirm button
inline constexpr const char* ImageClue = "ImageClue";                 // the picture of an image clue
inline constexpr const char* ScheduleGoTo = "Jump";                   // the go-to button inside a schedule row

// Canvas units of one guide unit (the canvas's height over 10).
inline constexpr float GuideUnit = 234.f;
// The hit-point panel's hand: half a unit left of the counter.
inline constexpr float HpHandOffsetX = -0.5f;
// The image clue panel's hand, from the clue's position.
inline constexpr float ImageClueHandOffsetX = 1.6f;
inline constexpr float ImageClueHandOffsetY = -1.f;

}  // namespace Brevant::UI::Guide::Names
