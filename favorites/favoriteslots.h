// The ten favorite slots: one stored address, one toolbar button, two menu entries.
#pragma once

#include <QString>
#include <array>

namespace favoriteslots {

struct Slot
{
    int number;
    const char *key;            // under Home
    const char *buttonKey;
    int buttonPosition;         // 1-based on Toolbar1, separators counted
    const char *startupTooltip; // when the key is absent
    const char *prompt;         // of the edit dialog
    const char *title;
    const char *addedSuffix;    // of the "You added" message
};

inline constexpr std::array<Slot, 10> kSlots{{
    {1, "Address1", "one", 14, "Click here to add current website to favorite #1",
     "Enter the URL of your favorite website ", "Enter the URL of your favorite website",
     " to favorite button 1.  To access the website in the future, simply click on button 1."},
    {2, "Address2", "two", 15, "Click here to add current website to favorite #2",
     "Enter the URL of your 2nd favorite website ", "Enter the URL of your 2nd favorite website",
     " to favorite button 2.  To access the website in the future, simply click on button 2."},
    {3, "Address3", "three", 16, "Click here to add current website to favorite #3",
     "Enter the URL of your 3rd favorite website ", "Enter the URL of your 3rdd favorite website",
     " to favorite button 3.  To access the website in the future, simply click on button 3."},
    {4, "Address4", "four", 17, "Click here to add current website to favorite #4",
     "Enter the URL of your 4th favorite website ", "Enter the URL of your 4th favorite website",
     " to favorite button 4.  To access the website in the future, simply click on button 4."},
    {5, "Address5", "five", 18, "Click here to add current website to favorite #5",
     "Enter the URL of your 5th favorite website ", "Enter the URL of your 5th favorite website",
     " to favorite button 5.  To access the website in the future, simply click on button 5."},
    {6, "Address6", "six", 19, "Click here to add current website to favorite #6",
     "Enter the URL of your 6th favorite website ", "Enter the URL of your 6th favorite website",
     " to favorite button 6.  To access the website in the future, simply click on button 6."},
    {7, "Address7", "seven", 20, "Click here to add current website to favorite #7",
     "Enter the URL of your 7th favorite website ", "Enter the URL of your 7th favorite website",
     " to favorite button 7.  To access the website in the future, simply click on button 7."},
    {8, "Address8", "eight", 21, "Click here to add current website to favorite #8",
     "Enter the URL of your 8th favorite website ", "Enter the URL of your 8th favorite website",
     " to favorite button 8.  To access the website in the future, simply click on button 8."},
    {9, "Address9", "nine", 22, "Click here to add current website to favorite #9",
     "Enter the URL of your 9th favorite website ", "Enter the URL of your 9th favorite website",
     " to favorite button 9.  To access the website in the future, simply click on button 9."},
    {10, "Address10", "ten", 23, "Click here to add current website to favorite #10",
     "Enter the URL of your 10th favorite website ", "Enter the URL of your 10th favorite website",
     " to favorite button 10.  To access the website in the future, simply click on button 10."},
}};

// The slot whose toolbar button carries `buttonKey`, or none.
const Slot *byButtonKey(const QString &buttonKey);

} // namespace favoriteslots
