-- The main window. Tab 0 is the album, 1 its tracks, 2 "My CD"; -1 is every tab.
-- The UPC box must have room for the 48 characters that the scanner types.
INSERT INTO FormFieldsDisabled
    (FormName, TabNumber, FieldSequence, FieldName, DisableOn, FieldSize, Description, ToolTipText)
VALUES
    ('MainMenu', 0, 1, 'txtUPCCode', 4, 60, 'UPC Code', 'Scan the bar code, or type its digits'),
    ('MainMenu', 0, 2, 'txtCDNumber', 2, 50, 'CD Number', 'Your number for the album; the UPC code will do'),
    ('MainMenu', 0, 3, 'txtTitle', 0, 255, 'Title', 'A leading "A" or "The" is ignored in sorting'),
    ('MainMenu', 0, 4, 'txtCompSort', 0, 255, 'Artist/Composer', 'The name to file the album under'),
    ('MainMenu', 0, 5, 'txtLabelName', 4, 100, 'CD Label', 'The record label; remembered for its bar codes'),
    ('MainMenu', 0, 6, 'txtConductor', 4, 100, 'Conductor', 'The conductor, if there is one'),
    ('MainMenu', 0, 7, 'txtDiscs', 4, 3, 'Number of Discs', 'How many discs the album has'),
    ('MainMenu', 0, 8, 'txtReleaseDate', 4, 20, 'Release Date', 'MM/YY or YYYY'),
    ('MainMenu', 0, 9, 'cboType', 4, NULL, 'Category', 'The kind of music'),
    ('MainMenu', 0, 10, 'cboSPAR', 4, NULL, 'SPAR Code', 'Analog or digital recording, mixing and mastering'),
    ('MainMenu', 0, 11, 'chkMP3', 4, NULL, 'MP3 Ripped', 'The album has been ripped to MP3 files'),
    ('MainMenu', 0, NULL, 'txtMP3Directory', 3, NULL, 'MP3 Directory', 'The folder of the first disc''s MP3 files'),
    ('MainMenu', 0, NULL, 'chkMyList', 3, NULL, 'In My Library', 'The album has a "My CD" record'),
    ('MainMenu', 0, NULL, 'txtTracks', 3, NULL, 'Tracks', 'The number of tracks on all discs'),
    ('MainMenu', 0, NULL, 'txtTotalTime', 3, NULL, 'Total Time', 'The playing time of all discs'),
    ('MainMenu', 0, NULL, 'txtTitleHdr', 3, NULL, 'Title', NULL),
    ('MainMenu', 0, NULL, 'txtCompSortHdr', 3, NULL, 'Artist/Composer', NULL),

    ('MainMenu', 1, 1, 'txtDisc', 0, 3, 'Disc Number', 'The disc that the track is on'),
    ('MainMenu', 1, 2, 'txtTrack', 0, 3, 'Track Number', 'The track''s number on its disc'),
    ('MainMenu', 1, 3, 'txtSelection', 0, 255, 'Track Title', 'The track''s title'),
    ('MainMenu', 1, 4, 'txtTime', 4, 8, 'Track Time', 'Minutes and seconds, as in 4:35'),
    ('MainMenu', 1, 5, 'txtArtist', 4, 255, 'Track Artist', 'Leaving this field saves a new track and starts the next'),
    ('MainMenu', 1, NULL, 'grdTracks', 32, NULL, 'Tracks', 'Double-click a track to change it'),
    ('MainMenu', -1, NULL, 'txtDiskTime', 3, NULL, 'Disk Time', 'The playing time of this disc'),

    ('MainMenu', 2, 1, 'txtPurchaseDate', 4, 20, 'Purchase Date', 'MM/DD/YYYY'),
    ('MainMenu', 2, 2, 'txtPrice', 4, 24, 'Purchase Price', 'What you paid'),
    ('MainMenu', 2, 3, 'cboStore', 4, NULL, 'Store', 'Where you got the album'),
    ('MainMenu', 2, 4, 'txtReview', 4, 8000, 'Review', 'What you think of it');
