-- A header click on the Replace tab's grid reads its first page in the column's order from the
-- table that holds the value: the jobs, the lines or the items, each walked through an index of
-- that order, so that a page reads only the rows it shows. A column that can be empty is ordered
-- first by whether it has a value (empty values sort below every value on both engines), then by
-- the value; lines of one value follow in the grid's own order (job, line). Where one value may
-- cover most of the laboratory (the packaging text, the certificate's customer, the line's note),
-- a second index keeps that own order under the descending one.
CREATE INDEX ix_sample_regis_due_order ON sample_regis ((due_date IS NOT NULL), due_date, id);
CREATE INDEX ix_sample_regis_cert_order ON sample_regis ((lower(customer_cert) IS NOT NULL), lower(customer_cert), id);
CREATE INDEX ix_sample_regis_cert_order_desc ON sample_regis
    ((lower(customer_cert) IS NOT NULL) DESC, lower(customer_cert) DESC, id);
CREATE INDEX ix_sample_regis_packaging_order ON sample_regis
    ((lower(packaging_detail) IS NOT NULL), lower(packaging_detail), id);
CREATE INDEX ix_sample_regis_packaging_order_desc ON sample_regis
    ((lower(packaging_detail) IS NOT NULL) DESC, lower(packaging_detail) DESC, id);

CREATE INDEX ix_sample_regis_group_description_order ON sample_regis_group
    ((lower(sample_description) IS NOT NULL), lower(sample_description), sample_regis_id, id);
CREATE INDEX ix_sample_regis_group_reference_order ON sample_regis_group
    ((lower(customer_reference) IS NOT NULL), lower(customer_reference), sample_regis_id, id);
CREATE INDEX ix_sample_regis_group_note_order ON sample_regis_group
    ((lower(note) IS NOT NULL), lower(note), sample_regis_id, id);
CREATE INDEX ix_sample_regis_group_note_order_desc ON sample_regis_group
    ((lower(note) IS NOT NULL) DESC, lower(note) DESC, sample_regis_id, id);
CREATE INDEX ix_sample_regis_group_method_code_order ON sample_regis_group
    ((method_code IS NOT NULL), method_code, sample_regis_id, id);
CREATE INDEX ix_sample_regis_group_method_order ON sample_regis_group
    ((lower(method_detail) IS NOT NULL), lower(method_detail), sample_regis_id, id);

CREATE INDEX ix_sample_regis_detail_method_code_order ON sample_regis_detail ((method_code IS NOT NULL), method_code);
CREATE INDEX ix_sample_regis_detail_method_order ON sample_regis_detail ((lower(method_detail) IS NOT NULL), lower(method_detail));

CREATE INDEX ix_item_maintance_name_order ON item_maintance (lower(name));
