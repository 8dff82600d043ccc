-- The public operator check: true only for the configured, confirmed e-mail with the operator handle; signed-in callers only.
begin;
select no_plan();

update private.site_config set operator_email = 'oscar@example.test';
select tests.user('oscar', 'orlek', 'Oscar');
select tests.user('other', 'other');

select is(tests.outcome(actor, 'select 1 where public.is_site_operator()'), expected, actor || ': ' || description)
from (values
  ('oscar', 'the operator e-mail with the operator handle is the operator', 'ok 1'),
  ('other', 'another account is not', 'ok 0'),
  ('anon', 'a caller without an account may not ask', 'error 42501')
) as c(actor, description, expected);

update public.profiles set handle = 'oscar2' where id = tests.id('oscar');
select is(tests.outcome('oscar', 'select 1 where public.is_site_operator()'), 'ok 0',
  'the operator e-mail with another handle is not the operator');

update public.profiles set handle = 'orlek' where id = tests.id('oscar');
update private.site_config set operator_email = 'someone@example.test';
select is(tests.outcome('oscar', 'select 1 where public.is_site_operator()'), 'ok 0',
  'the operator handle under another configured e-mail is not the operator');

select * from finish();
rollback;
