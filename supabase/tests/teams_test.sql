-- Organizations: who may read and change teams, memberships, join codes and join requests.
begin;
select no_plan();

update private.site_config set operator_email = 'oscar@example.test';
select tests.user('alice', 'alice', 'Alice');   -- owner of acme
select tests.user('bob', 'bob', 'Bob');         -- admin of acme
select tests.user('carl', 'carl', 'Carl');      -- member of acme
select tests.user('vic', 'vic');                -- viewer of acme
select tests.user('dave', 'dave');              -- outsider
select tests.user('gina', 'gina');              -- request approved, not yet added
select tests.user('hank', 'hank');              -- pending request
select tests.user('oscar', 'orlek');            -- site operator
select tests.team('acme', 'alice');
select tests.member('acme', 'bob', 'admin');
select tests.member('acme', 'carl');
select tests.member('acme', 'vic', 'viewer');
select tests.team('dteam', 'dave', 'public');
insert into public.team_members (team_id, email, display_name, role, status)
values (tests.id('acme'), 'rex@example.test', 'Rex', 'member', 'removed') returning tests.remember('m_rex', id);
insert into public.team_join_codes (team_id, code, visibility, created_by)
values (tests.id('acme'), 'AAAA-BBBB-CCCC', 'private', tests.id('alice')) returning tests.remember('code', id);
insert into public.team_join_codes (team_id, code, visibility, created_by, revoked)
values (tests.id('acme'), 'DDDD-EEEE-FFFF', 'public', tests.id('alice'), true) returning tests.remember('revoked_code', id);
insert into public.team_join_requests (team_id, user_id, status)
values (tests.id('acme'), tests.id('gina'), 'approved') returning tests.remember('gina_request', id);
insert into public.team_join_requests (team_id, user_id)
values (tests.id('acme'), tests.id('hank')) returning tests.remember('hank_request', id);
insert into public.team_join_requests (team_id, user_id, status)
values (tests.id('acme'), tests.id('dave'), 'declined') returning tests.remember('dave_request', id);

-- teams
select is(tests.outcome(actor, statement), expected, 'teams, ' || actor || ': ' || description)
from (values
  ('alice', 'owner reads her team', $$select * from public.teams where id = tests.id('acme')$$, 'ok 1'),
  ('bob', 'admin reads the team', $$select * from public.teams where id = tests.id('acme')$$, 'ok 1'),
  ('carl', 'member reads the team', $$select * from public.teams where id = tests.id('acme')$$, 'ok 1'),
  ('dave', 'outsider does not see the team', $$select * from public.teams where id = tests.id('acme')$$, 'ok 0'),
  ('oscar', 'site operator reads every team', $$select * from public.teams$$, 'ok 2'),
  ('anon', 'anonymous reads nothing', $$select * from public.teams$$, 'error 42501'),
  ('dave', 'creates a team he owns', $$insert into public.teams (name, owner_id, visibility) values ('New', tests.id('dave'), 'public')$$, 'ok 1'),
  ('dave', 'cannot create a team owned by someone else', $$insert into public.teams (name, owner_id) values ('New', tests.id('alice'))$$, 'error 42501'),
  ('anon', 'anonymous cannot create a team', $$insert into public.teams (name) values ('New')$$, 'error 42501'),
  ('dave', 'cannot choose the creation time', $$insert into public.teams (name, owner_id, created_at) values ('New', tests.id('dave'), now() - interval '1 year')$$, 'error 42501'),
  ('dave', 'a blank name is refused', $$insert into public.teams (name, owner_id) values ('   ', tests.id('dave'))$$, 'error 23514'),
  ('dave', 'a name over 80 characters is refused', $$insert into public.teams (name, owner_id) values (repeat('n', 81), tests.id('dave'))$$, 'error 23514'),
  ('dave', 'an unknown visibility is refused', $$insert into public.teams (name, owner_id, visibility) values ('New', tests.id('dave'), 'secret')$$, 'error 23514'),
  ('alice', 'owner renames and changes visibility', $$update public.teams set name = 'Acme 2', visibility = 'public' where id = tests.id('acme')$$, 'ok 1'),
  ('bob', 'admin cannot rename', $$update public.teams set name = 'Bob''s' where id = tests.id('acme')$$, 'ok 0'),
  ('carl', 'member cannot rename', $$update public.teams set name = 'Carl''s' where id = tests.id('acme')$$, 'ok 0'),
  ('oscar', 'site operator cannot rename', $$update public.teams set name = 'Mine' where id = tests.id('acme')$$, 'ok 0'),
  ('alice', 'owner cannot hand the team over by a plain update', $$update public.teams set owner_id = tests.id('bob') where id = tests.id('acme')$$, 'error 42501'),
  ('bob', 'admin cannot delete the team', $$delete from public.teams where id = tests.id('acme')$$, 'ok 0'),
  ('carl', 'member cannot delete the team', $$delete from public.teams where id = tests.id('acme')$$, 'ok 0'),
  ('oscar', 'site operator cannot delete the team', $$delete from public.teams where id = tests.id('acme')$$, 'ok 0'),
  ('alice', 'owner deletes the team', $$delete from public.teams where id = tests.id('acme')$$, 'ok 1')
) as c(actor, description, statement, expected);

-- team_members
select is(tests.outcome(actor, statement), expected, 'team_members, ' || actor || ': ' || description)
from (values
  ('alice', 'owner reads all rows of the team', $$select * from public.team_members where team_id = tests.id('acme')$$, 'ok 5'),
  ('carl', 'member reads all rows of the team', $$select * from public.team_members where team_id = tests.id('acme')$$, 'ok 5'),
  ('dave', 'outsider reads none', $$select * from public.team_members where team_id = tests.id('acme')$$, 'ok 0'),
  ('oscar', 'site operator reads them', $$select * from public.team_members where team_id = tests.id('acme')$$, 'ok 5'),
  ('anon', 'anonymous reads nothing', $$select * from public.team_members$$, 'error 42501'),
  ('dave', 'outsider cannot add himself as member', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('acme'), tests.id('dave'), 'member', 'accepted')$$, 'error 42501'),
  ('dave', 'outsider cannot add himself as owner', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('acme'), tests.id('dave'), 'owner', 'accepted')$$, 'error 42501'),
  ('bob', 'admin cannot add someone without an approved request', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('acme'), tests.id('dave'), 'member', 'accepted')$$, 'error 42501'),
  ('bob', 'admin cannot add someone whose request is pending', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('acme'), tests.id('hank'), 'member', 'accepted')$$, 'error 42501'),
  ('bob', 'admin adds the account of an approved request', $$insert into public.team_members (team_id, user_id, email, display_name, role, status) values (tests.id('acme'), tests.id('gina'), 'g@x.y', 'Gina', 'member', 'accepted')$$, 'ok 1'),
  ('alice', 'owner adds the account of an approved request', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('acme'), tests.id('gina'), 'member', 'accepted')$$, 'ok 1'),
  ('bob', 'an approved joiner cannot start as admin', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('acme'), tests.id('gina'), 'admin', 'accepted')$$, 'error 42501'),
  ('carl', 'member cannot add an approved joiner', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('acme'), tests.id('gina'), 'member', 'accepted')$$, 'error 42501'),
  ('gina', 'approved joiner cannot add herself', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('acme'), tests.id('gina'), 'member', 'accepted')$$, 'error 42501'),
  ('dave', 'owner of a new team adds his own owner row', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('dteam'), tests.id('dave'), 'owner', 'accepted')$$, 'error 23505'),
  ('alice', 'owner row cannot be added twice', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('acme'), tests.id('alice'), 'owner', 'accepted')$$, 'error 23505'),
  ('alice', 'owner changes a role', $$update public.team_members set role = 'admin' where id = tests.id('m_carl_acme')$$, 'ok 1'),
  ('alice', 'owner cannot make anyone a second owner', $$update public.team_members set role = 'owner' where id = tests.id('m_carl_acme')$$, 'error 42501'),
  ('alice', 'an unknown role is refused', $$update public.team_members set role = 'boss' where id = tests.id('m_carl_acme')$$, 'error 23514'),
  ('bob', 'admin cannot change roles', $$update public.team_members set role = 'editor' where id = tests.id('m_carl_acme')$$, 'error 42501'),
  ('bob', 'admin cannot promote himself', $$update public.team_members set role = 'owner' where id = tests.id('m_bob_acme')$$, 'error 42501'),
  ('carl', 'member cannot promote himself', $$update public.team_members set role = 'admin' where id = tests.id('m_carl_acme')$$, 'ok 0'),
  ('vic', 'viewer cannot change anything', $$update public.team_members set role = 'admin' where team_id = tests.id('acme')$$, 'ok 0'),
  ('bob', 'admin removes a member', $$update public.team_members set status = 'removed', user_id = null where id = tests.id('m_carl_acme')$$, 'ok 1'),
  ('alice', 'owner removes an admin', $$update public.team_members set status = 'removed', user_id = null where id = tests.id('m_bob_acme')$$, 'ok 1'),
  ('bob', 'a removal keeps no account', $$update public.team_members set status = 'removed' where id = tests.id('m_carl_acme')$$, 'error 23514'),
  ('bob', 'admin cannot remove the owner', $$update public.team_members set status = 'removed', user_id = null where id = tests.id('m_alice_acme')$$, 'error 42501'),
  ('alice', 'owner cannot remove her own row', $$update public.team_members set status = 'removed', user_id = null where id = tests.id('m_alice_acme')$$, 'error 42501'),
  ('bob', 'admin cannot remove himself', $$update public.team_members set status = 'removed', user_id = null where id = tests.id('m_bob_acme')$$, 'error 42501'),
  ('carl', 'member cannot remove anyone', $$update public.team_members set status = 'removed', user_id = null where id = tests.id('m_vic_acme')$$, 'ok 0'),
  ('dave', 'outsider cannot remove anyone', $$update public.team_members set status = 'removed', user_id = null where id = tests.id('m_vic_acme')$$, 'ok 0'),
  ('oscar', 'site operator cannot remove anyone', $$update public.team_members set status = 'removed', user_id = null where id = tests.id('m_vic_acme')$$, 'ok 0'),
  ('alice', 'a membership cannot move to another account', $$update public.team_members set user_id = tests.id('dave') where id = tests.id('m_carl_acme')$$, 'error 42501'),
  ('alice', 'a removed row stays removed', $$update public.team_members set status = 'accepted', user_id = tests.id('dave') where id = tests.id('m_rex')$$, 'error 42501'),
  ('alice', 'e-mail is not editable', $$update public.team_members set email = 'x@y.z' where id = tests.id('m_carl_acme')$$, 'error 42501'),
  ('alice', 'rows are never deleted directly', $$delete from public.team_members where id = tests.id('m_carl_acme')$$, 'error 42501')
) as c(actor, description, statement, expected);

-- The owner row of a team without one: allowed once, for the owner only.
delete from public.team_members where team_id = tests.id('dteam');
select is(tests.outcome(actor, statement), expected, 'team_members, ' || actor || ': ' || description)
from (values
  ('dave', 'owner adds his own owner row to a new team', $$insert into public.team_members (team_id, user_id, email, display_name, role, status) values (tests.id('dteam'), tests.id('dave'), 'dave@example.test', 'dave', 'owner', 'accepted')$$, 'ok 1'),
  ('carl', 'nobody else adds an owner row', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('dteam'), tests.id('carl'), 'owner', 'accepted')$$, 'error 42501'),
  ('dave', 'the owner cannot add someone else as owner', $$insert into public.team_members (team_id, user_id, role, status) values (tests.id('dteam'), tests.id('carl'), 'owner', 'accepted')$$, 'error 42501')
) as c(actor, description, statement, expected);

-- The member row's name and e-mail come from the account.
select tests.run_as('bob', $$insert into public.team_members (team_id, user_id, email, display_name, role, status) values (tests.id('acme'), tests.id('gina'), 'fake@evil.test', 'The Boss', 'member', 'accepted')$$);
select results_eq(
  $$select email, display_name from public.team_members where team_id = tests.id('acme') and user_id = tests.id('gina')$$,
  $$values ('gina@example.test'::text, 'gina@example.test'::text)$$,
  'a membership stores the account''s e-mail and name, not the ones sent');

-- team_join_codes
select is(tests.outcome(actor, statement), expected, 'team_join_codes, ' || actor || ': ' || description)
from (values
  ('alice', 'owner reads the codes', $$select * from public.team_join_codes where team_id = tests.id('acme')$$, 'ok 2'),
  ('bob', 'admin reads the codes', $$select * from public.team_join_codes where team_id = tests.id('acme')$$, 'ok 2'),
  ('carl', 'member does not see codes', $$select * from public.team_join_codes$$, 'ok 0'),
  ('dave', 'outsider does not see codes', $$select * from public.team_join_codes where team_id = tests.id('acme')$$, 'ok 0'),
  ('oscar', 'site operator does not see codes', $$select * from public.team_join_codes$$, 'ok 0'),
  ('anon', 'anonymous reads nothing', $$select * from public.team_join_codes$$, 'error 42501'),
  ('bob', 'admin creates a code', $$insert into public.team_join_codes (team_id, code, visibility, created_by, expires_at) values (tests.id('acme'), 'HJKL-MNPQ-2345', 'public', tests.id('bob'), null)$$, 'ok 1'),
  ('alice', 'owner creates an expiring code', $$insert into public.team_join_codes (team_id, code, visibility, created_by, expires_at) values (tests.id('acme'), 'RSTU-VWXY-Z678', 'private', tests.id('alice'), now() + interval '7 days')$$, 'ok 1'),
  ('bob', 'a code in someone else''s name is refused', $$insert into public.team_join_codes (team_id, code, visibility, created_by) values (tests.id('acme'), 'HJKL-MNPQ-2345', 'public', tests.id('alice'))$$, 'error 42501'),
  ('carl', 'member cannot create codes', $$insert into public.team_join_codes (team_id, code, visibility, created_by) values (tests.id('acme'), 'HJKL-MNPQ-2345', 'public', tests.id('carl'))$$, 'error 42501'),
  ('dave', 'outsider cannot create codes', $$insert into public.team_join_codes (team_id, code, visibility, created_by) values (tests.id('acme'), 'HJKL-MNPQ-2345', 'public', tests.id('dave'))$$, 'error 42501'),
  ('bob', 'a lower-case code is refused', $$insert into public.team_join_codes (team_id, code, created_by) values (tests.id('acme'), 'hjkl-mnpq-2345', tests.id('bob'))$$, 'error 23514'),
  ('bob', 'a code with a symbol outside the alphabet is refused', $$insert into public.team_join_codes (team_id, code, created_by) values (tests.id('acme'), 'HJKL-MNPQ-2341', tests.id('bob'))$$, 'error 23514'),
  ('bob', 'a code without dashes is refused', $$insert into public.team_join_codes (team_id, code, created_by) values (tests.id('acme'), 'HJKLMNPQ2345', tests.id('bob'))$$, 'error 23514'),
  ('bob', 'an unknown visibility is refused', $$insert into public.team_join_codes (team_id, code, visibility, created_by) values (tests.id('acme'), 'HJKL-MNPQ-2345', 'open', tests.id('bob'))$$, 'error 23514'),
  ('bob', 'a code already in use is refused', $$insert into public.team_join_codes (team_id, code, created_by) values (tests.id('acme'), 'AAAA-BBBB-CCCC', tests.id('bob'))$$, 'error 23505'),
  ('bob', 'a code cannot be made already revoked', $$insert into public.team_join_codes (team_id, code, created_by, revoked) values (tests.id('acme'), 'HJKL-MNPQ-2345', tests.id('bob'), true)$$, 'error 42501'),
  ('bob', 'admin revokes a code', $$update public.team_join_codes set revoked = true where id = tests.id('code')$$, 'ok 1'),
  ('alice', 'owner switches the visibility', $$update public.team_join_codes set visibility = 'public' where id = tests.id('code')$$, 'ok 1'),
  ('carl', 'member cannot revoke', $$update public.team_join_codes set revoked = true where id = tests.id('code')$$, 'ok 0'),
  ('dave', 'outsider cannot revoke', $$update public.team_join_codes set revoked = true where id = tests.id('code')$$, 'ok 0'),
  ('alice', 'a revoked code cannot be restored', $$update public.team_join_codes set revoked = false where id = tests.id('revoked_code')$$, 'error 42501'),
  ('alice', 'a revoked code cannot change visibility', $$update public.team_join_codes set visibility = 'private' where id = tests.id('revoked_code')$$, 'error 42501'),
  ('alice', 'the code text is not editable', $$update public.team_join_codes set code = 'HJKL-MNPQ-2345' where id = tests.id('code')$$, 'error 42501'),
  ('alice', 'the expiry is not editable', $$update public.team_join_codes set expires_at = null where id = tests.id('code')$$, 'error 42501'),
  ('alice', 'codes are never deleted directly', $$delete from public.team_join_codes where id = tests.id('code')$$, 'error 42501')
) as c(actor, description, statement, expected);

-- team_join_requests
select is(tests.outcome(actor, statement), expected, 'team_join_requests, ' || actor || ': ' || description)
from (values
  ('alice', 'owner reads the requests', $$select * from public.team_join_requests where team_id = tests.id('acme')$$, 'ok 3'),
  ('bob', 'admin reads the pending requests', $$select * from public.team_join_requests where team_id = tests.id('acme') and status = 'pending'$$, 'ok 1'),
  ('carl', 'member does not see requests', $$select * from public.team_join_requests$$, 'ok 0'),
  ('hank', 'a requester sees only his own request', $$select * from public.team_join_requests$$, 'ok 1'),
  ('oscar', 'site operator does not see requests', $$select * from public.team_join_requests$$, 'ok 0'),
  ('anon', 'anonymous reads nothing', $$select * from public.team_join_requests$$, 'error 42501'),
  ('dave', 'requests are never inserted directly', $$insert into public.team_join_requests (team_id, user_id) values (tests.id('acme'), tests.id('dave'))$$, 'error 42501'),
  ('alice', 'even by the owner', $$insert into public.team_join_requests (team_id, user_id) values (tests.id('acme'), tests.id('dave'))$$, 'error 42501'),
  ('bob', 'admin approves a pending request', $$update public.team_join_requests set status = 'approved' where id = tests.id('hank_request')$$, 'ok 1'),
  ('alice', 'owner declines a pending request', $$update public.team_join_requests set status = 'declined' where id = tests.id('hank_request')$$, 'ok 1'),
  ('carl', 'member cannot decide', $$update public.team_join_requests set status = 'approved' where id = tests.id('hank_request')$$, 'ok 0'),
  ('hank', 'a requester cannot approve himself', $$update public.team_join_requests set status = 'approved' where id = tests.id('hank_request')$$, 'ok 0'),
  ('alice', 'a decided request is not decided again', $$update public.team_join_requests set status = 'approved' where id = tests.id('dave_request')$$, 'error 42501'),
  ('alice', 'a decided request does not go back to pending', $$update public.team_join_requests set status = 'pending' where id = tests.id('gina_request')$$, 'error 42501'),
  ('alice', 'an unknown status is refused', $$update public.team_join_requests set status = 'maybe' where id = tests.id('hank_request')$$, 'error 23514'),
  ('alice', 'the requester is not editable', $$update public.team_join_requests set user_id = tests.id('dave') where id = tests.id('hank_request')$$, 'error 42501'),
  ('alice', 'requests are never deleted directly', $$delete from public.team_join_requests where id = tests.id('hank_request')$$, 'error 42501')
) as c(actor, description, statement, expected);

-- Deciding a request tells the requester; a new request tells the owner and the admins.
select tests.run_as('bob', $$update public.team_join_requests set status = 'approved' where id = tests.id('hank_request')$$);
select results_eq(
  $$select kind, link from public.notifications where user_id = tests.id('hank')$$,
  $$values ('team_join_approved'::text, '/team'::text)$$,
  'an approval notifies the requester');
select is(tests.outcome('alice', $$update public.team_join_requests set status = 'declined' where id = tests.id('gina_request')$$), 'error 42501',
  'an approved request cannot be declined afterwards');
insert into public.team_join_requests (team_id, user_id) values (tests.id('acme'), tests.id('dave')) returning tests.remember('dave_again', id);
select tests.run_as('bob', $$update public.team_join_requests set status = 'declined' where id = tests.id('dave_again')$$);
select results_eq(
  $$select kind, title from public.notifications where user_id = tests.id('dave') and kind like 'team_join%'$$,
  $$values ('team_join_declined'::text, 'Request declined'::text)$$,
  'a decline notifies the requester');
select set_eq(
  $$select user_id from public.notifications where kind = 'team_join_request'$$,
  $$select id from tests.fixture where label in ('alice', 'bob')$$,
  'a new request notifies the owner and the admins only');

select * from finish();
rollback;
