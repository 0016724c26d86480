-- Placeholder: the full schema follows.
CREATE TABLE company_version (
  id integer NOT NULL PRIMARY KEY,
  version varchar(20) NULL
);
INSERT INTO company_version (id, version) VALUES (1, '');
