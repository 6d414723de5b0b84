// The ten favorite slots: one stored address, two menu entries; the toolbar's
// table says which button opens which slot.
#pragma once

#include <QString>
#include <array>

namespace favoriteslots {

// One row of the table: a slot's number, the key its address is kept under, and the names and
// texts of its menu entries, tooltip and dialog. The texts are bare pointers, here to string
// literals that last as long as the program, so copying a Slot copies no text and nothing has to
// be freed.
struct Slot
{
    // Counts from 1 while the array counts from 0: slot 10 is kSlots[9].
    int number;
    // An address stored earlier is found again only by this exact text, so renaming a key leaves
    // that address out of reach.
    const char *key;            // under Home
    const char *editEntry;      // menu entry that asks for the address
    const char *useEntry;       // menu entry that goes there, as the button does
    // The & makes the character after it the shortcut. Slot 10 has "1&0", so its shortcut is 0, as
    // 1 already belongs to slot 1.
    const char *caption;        // of both entries
    const char *startupTooltip; // when the key is absent
    const char *prompt;         // of the edit dialog
    const char *title;
    // Starts with a space, which parts it from the text it is added to.
    const char *addedSuffix;    // of the "You added" message
};

// Rows are filled by position, and eight neighbouring fields share one type, so two texts swapped
// within a row still compile. An eleventh row is a compile error, but a missing one is not: the
// last element would then have number 0 and null pointers. Being inline, the table is one object
// however many sources include it.
inline constexpr std::array<Slot, 10> kSlots{{
    {1, "Address1", "mnu1", "mnuf1", "&1", "Click here to add current website to favorite #1",
     "Enter the URL of your favorite website ", "Enter the URL of your favorite website",
     " to favorite button 1.  To access the website in the future, simply click on button 1."},
    {2, "Address2", "mnu2", "mnuf2", "&2", "Click here to add current website to favorite #2",
     "Enter the URL of your 2nd favorite website ", "Enter the URL of your 2nd favorite website",
     " to favorite button 2.  To access the website in the future, simply click on button 2."},
    {3, "Address3", "mnu3", "mnuf3", "&3", "Click here to add current website to favorite #3",
     "Enter the URL of your 3rd favorite website ", "Enter the URL of your 3rdd favorite website",
     " to favorite button 3.  To access the website in the future, simply click on button 3."},
    {4, "Address4", "mnu4", "mnuf4", "&4", "Click here to add current website to favorite #4",
     "Enter the URL of your 4th favorite website ", "Enter the URL of your 4th favorite website",
     " to favorite button 4.  To access the website in the future, simply click on button 4."},
    {5, "Address5", "mnu5", "mnuf5", "&5", "Click here to add current website to favorite #5",
     "Enter the URL of your 5th favorite website ", "Enter the URL of your 5th favorite website",
     " to favorite button 5.  To access the website in the future, simply click on button 5."},
    {6, "Address6", "mnu6", "mnuf6", "&6", "Click here to add current website to favorite #6",
     "Enter the URL of your 6th favorite website ", "Enter the URL of your 6th favorite website",
     " to favorite button 6.  To access the website in the future, simply click on button 6."},
    {7, "Address7", "mnu7", "mnuf7", "&7", "Click here to add current website to favorite #7",
     "Enter the URL of your 7th favorite website ", "Enter the URL of your 7th favorite website",
     " to favorite button 7.  To access the website in the future, simply click on button 7."},
    {8, "Address8", "mnu8", "mnuf8", "&8", "Click here to add current website to favorite #8",
     "Enter the URL of your 8th favorite website ", "Enter the URL of your 8th favorite website",
     " to favorite button 8.  To access the website in the future, simply click on button 8."},
    {9, "Address9", "mnu9", "mnuf9", "&9", "Click here to add current website to favorite #9",
     "Enter the URL of your 9th favorite website ", "Enter the URL of your 9th favorite website",
     " to favorite button 9.  To access the website in the future, simply click on button 9."},
    {10, "Address10", "mnu10", "mnuf10", "1&0", "Click here to add current website to favorite #10",
     "Enter the URL of your 10th favorite website ", "Enter the URL of your 10th favorite website",
     " to favorite button 10.  To access the website in the future, simply click on button 10."},
}};

} // namespace favoriteslots
