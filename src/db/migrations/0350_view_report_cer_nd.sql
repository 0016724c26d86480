-- The certificate rows of a sample without its not-detected lines: a line is not detected when its
-- result, trimmed and in upper case, reads "ND", "N.D." or "NOT DETECTED". Rows without a result
-- (group headings, lines not yet analysed) stay.
CREATE VIEW view_report_cer_nd AS
SELECT * FROM view_report_cer
WHERE result IS NULL OR upper(trim(result)) NOT IN ('ND', 'N.D.', 'NOT DETECTED');
