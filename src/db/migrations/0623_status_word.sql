-- The word that the screens show for each status code of a job, sample or line, for the reports
-- that print statuses as the lists show them (a code not listed has no word).
CREATE TABLE status_word (
  code varchar(2) NOT NULL PRIMARY KEY,
  word varchar(40) NOT NULL
);

INSERT INTO status_word (code, word) VALUES
  ('N', 'Normal'),
  ('A', 'Approved'),
  ('P', 'Processing'),
  ('F', 'Finished'),
  ('E', 'Expired'),
  ('C', 'Canceled'),
  ('R', 'Reworked'),
  ('SE', 'Sample Entered'),
  ('AA', 'Approved Assignment'),
  ('CA', 'Canceled Assignment'),
  ('WA', 'Wait for Approval'),
  ('WF', 'Wait for Final Approval'),
  ('FA', 'Final Approved'),
  ('AR', 'Approved Result'),
  ('RE', 'Result Entered'),
  ('RR', 'Reworked Result'),
  ('RM', 'Reworked By Manager'),
  ('RJ', 'Reworked By Japan'),
  ('CR', 'Changed Result'),
  ('CM', 'Changed Method'),
  ('NA', 'Not Approved');
