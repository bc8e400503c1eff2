-- The DVD window's field rules. The UPC box has room for what the bar-code scanner types.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldSequence, FieldName, DisableOn, FieldSize, Description, ToolTipText) VALUES
    ('frmDVDFile', 0, 1, 'txtUPCCode', 0, 60, 'UPC Code', 'Scan or type the bar code; it also names the cover picture'),
    ('frmDVDFile', 0, 2, 'txtLabel', 4, 100, 'DVD Label', 'The company that published the DVD'),
    ('frmDVDFile', 0, 3, 'txtTitle', 0, 255, 'Title', 'A leading "A" or "The" is ignored in sorting'),
    ('frmDVDFile', 0, 4, 'txtStars', 4, 255, 'Stars', 'The leading actors'),
    ('frmDVDFile', 0, 5, 'cboType', 4, 0, 'Type', 'The kind of film'),
    ('frmDVDFile', 0, 6, 'cboRating', 4, 0, 'Rating', 'The audience that the film is rated for'),
    ('frmDVDFile', 0, 7, 'txtDiscs', 4, 3, 'Number of Discs', 'How many discs the case holds'),
    ('frmDVDFile', 0, 8, 'txtTime', 4, 8, 'Total Time', 'Hours and minutes, such as 1:45'),
    ('frmDVDFile', 0, 9, 'txtReleaseYear', 4, 4, 'Release Year', 'The year, in four digits'),
    ('frmDVDFile', 0, 10, 'chkWideScreen', 4, NULL, 'Wide Screen', 'The picture is in a wide-screen format'),
    ('frmDVDFile', 0, 11, 'chkBW', 4, NULL, 'Black and White Movie', 'The film is in black and white'),
    ('frmDVDFile', 0, 12, 'cboStore', 4, 0, 'Store', 'Where the DVD came from'),
    ('frmDVDFile', 0, 13, 'txtPurchaseDate', 4, 20, 'Purchase Date', 'MM/DD/YYYY'),
    ('frmDVDFile', 0, 14, 'txtPrice', 4, 24, 'Purchase Price', 'The price paid, such as 12.50'),
    ('frmDVDFile', 0, 15, 'txtViewDate', 4, 20, 'Last Viewed', 'A date to add to the viewings, MM/DD/YYYY'),
    ('frmDVDFile', 0, 16, 'lstViewDate', 3, NULL, 'Viewing Dates', 'Modify the record to add a viewing');
