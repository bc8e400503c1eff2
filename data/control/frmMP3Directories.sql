-- The album's own fields are only shown. A folder may stay empty, for a disc that has not been ripped.
INSERT INTO FormFieldsDisabled
    (FormName, TabNumber, FieldSequence, FieldName, DisableOn, FieldSize, Description, ToolTipText)
VALUES
    ('frmMP3Directories', 0, 1, 'txtCDNumber', 3, NULL, 'CD Number', NULL),
    ('frmMP3Directories', 0, 2, 'txtTitle', 3, NULL, 'CD Title', NULL),
    ('frmMP3Directories', 0, 3, 'txtDiscs', 3, NULL, 'Number of Discs', NULL),
    ('frmMP3Directories', 0, 4, 'txtMP3Directory', 4, 1024, 'MP3 Directory',
        'The folder with this disc''s MP3 files: a path inside your music folder, or a full path'),
    ('frmMP3Directories', 0, 5, 'cmdBrowse', 4, NULL, 'Browse', 'Pick any file in this disc''s folder');
