-- A header click on the monitoring list reads the first page in the new order through an index and
-- stops after the page: the reported date walks the prints by their dates, a column of the job
-- walks the jobs by its value (the same expression as the list orders by), ties to the newest job;
-- the priority, two values over many jobs, has an index for each direction of the list; the
-- customer's name walks the customers by name and each one's jobs newest first; the sending-mail
-- date walks the dates.
CREATE INDEX ix_sample_print_cer_date ON sample_print_cer (print_date, sample_regis_id, sample_no);
CREATE INDEX ix_sample_regis_job_no ON sample_regis (('JB' || regis_flag || batch_no), id);
DROP INDEX ix_sample_regis_due_date;
CREATE INDEX ix_sample_regis_due_date ON sample_regis (due_date, id);
CREATE INDEX ix_sample_regis_priority ON sample_regis ((CASE WHEN flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END), id);
CREATE INDEX ix_sample_regis_priority_newest ON sample_regis ((CASE WHEN flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END), id DESC);
CREATE INDEX ix_sample_regis_inv_no_order ON sample_regis (lower(inv_no), id);
CREATE INDEX ix_sample_regis_invoice_address ON sample_regis (lower(cus_invoice_address), id);
CREATE INDEX ix_sample_regis_customer_address ON sample_regis (lower(customer_address), id);
CREATE INDEX ix_customer_name_lower ON customer (lower(name));
DROP INDEX ix_sample_regis_customer;
CREATE INDEX ix_sample_regis_customer ON sample_regis (customer_id, id);
CREATE INDEX ix_date_entry_send_mail ON date_entry (sendMail_date, sample_no);
