-- The tape, LP and import windows. Their "Create Playlist" buttons have no rule: they follow the lists.
-- The tape window itself makes side 2's title optional.
INSERT INTO FormFieldsDisabled
    (FormName, TabNumber, FieldSequence, FieldName, DisableOn, FieldSize, Description, ToolTipText)
VALUES
    ('frmCreateTape', 0, 1, 'optTapeMode', 6, NULL, 'Tape Mode', 'Choose one to open the list of tapes'),
    ('frmCreateTape', 0, 2, 'cboTapeNumber', 0, 20, 'Tape Number', 'The tape to record on'),
    ('frmCreateTape', 0, 3, 'txtTitle', 0, 500, 'Side Title', 'The title of this side on the liner'),
    ('frmCreateTape', 0, 4, 'cmdTitle', 6, NULL, 'Title from CD', 'Fills in the album''s artist and title, and today''s date'),
    ('frmCreateTape', 0, 5, 'txtDateRecorded', 6, 20, 'Date Recorded', 'MM/DD/YYYY'),
    ('frmCreateTape', 0, 6, 'cboNoiseReduction', 6, NULL, 'Noise Reduction', 'The deck''s setting for this side'),

    ('frmCreateCD', 0, 1, 'cboLPNames', 0, 255, 'LP Name', 'The LPs that are not on a CD yet'),
    ('frmCreateCD', 0, 2, 'txtCDRNumber', 0, 50, 'CDR Number', 'The CD number of the new album'),
    ('frmCreateCD', 0, 3, 'txtDateRecorded', 6, 20, 'Date Recorded', 'MM/DD/YYYY'),

    ('frmImport', 0, 1, 'txtDataSource', 8, 255, 'Server Location',
        'A host name, or a whole address such as http://127.0.0.1:8080');
