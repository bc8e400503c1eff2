// The eight reports, numbered as in the control database's Reports table.
#pragma once

enum class ReportNumber : int {
    CDPlayList = 1,
    CDsByType = 2,
    CassetteLiner = 3,
    CDTrayLiner = 4,
    CDCover = 5,
    DVDList = 6,
    CDsByTitle = 7,
    DVDCover = 8,
};
