-- The laboratory's standard notes printed under every quotation (terms of payment, conditions of
-- the samples): one text of the site, which it changes by SQL
-- (UPDATE quotation_note SET note = '...' WHERE id = 1). Line breaks in the text are kept.
CREATE TABLE quotation_note (
  id integer NOT NULL PRIMARY KEY CHECK (id = 1),
  note text NULL
);

INSERT INTO quotation_note (id, note) VALUES (1, NULL);
