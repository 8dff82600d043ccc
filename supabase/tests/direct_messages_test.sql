-- Direct messages: party-only reads, recipient-only read marks, switched-off accounts, the sending limit, notifications.
begin;
select no_plan();

select tests.user('ann', 'ann', 'Ann');
select tests.user('ben', 'ben', 'Ben');
select tests.user('cat', 'cat');
select tests.user('off', 'off');               -- switched direct messages off
update public.profiles set dm_enabled = false where id = tests.id('off');
select tests.bare_user('new');                 -- never saved a profile

insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ann'), tests.id('ben'), 'hi ben') returning tests.remember('ann_to_ben', id);
insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ben'), tests.id('ann'), 'hi ann') returning tests.remember('ben_to_ann', id);

select is(tests.outcome(actor, statement), expected, 'direct_messages, ' || actor || ': ' || description)
from (values
  ('ann', 'a party reads the thread', $$select * from public.direct_messages$$, 'ok 2'),
  ('ben', 'the other party reads it too', $$select * from public.direct_messages$$, 'ok 2'),
  ('cat', 'a third account reads nothing', $$select * from public.direct_messages$$, 'ok 0'),
  ('anon', 'anonymous reads nothing', $$select * from public.direct_messages$$, 'error 42501'),
  ('ann', 'sends a message', $$insert into public.direct_messages (sender_id, recipient_id, sender_name, body) values (tests.id('ann'), tests.id('cat'), 'Ann', 'hello')$$, 'ok 1'),
  ('ann', 'sends to an account without a profile', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ann'), tests.id('new'), 'hello')$$, 'ok 1'),
  ('ann', 'cannot send as someone else', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ben'), tests.id('cat'), 'forged')$$, 'error 42501'),
  ('ann', 'cannot message herself', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ann'), tests.id('ann'), 'me')$$, 'error 23514'),
  ('anon', 'anonymous cannot send', $$insert into public.direct_messages (recipient_id, body) values (tests.id('ann'), 'hi')$$, 'error 42501'),
  ('ann', 'a blank message is refused', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ann'), tests.id('ben'), E' \n ')$$, 'error 23514'),
  ('ann', 'a 4000-character message is stored', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ann'), tests.id('ben'), repeat('x', 4000))$$, 'ok 1'),
  ('ann', 'a 4001-character message is refused', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ann'), tests.id('ben'), repeat('x', 4001))$$, 'error 23514'),
  ('ann', 'an unknown recipient is refused', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ann'), gen_random_uuid(), 'hi')$$, 'error 23503'),
  ('ann', 'cannot choose the time', $$insert into public.direct_messages (sender_id, recipient_id, body, created_at) values (tests.id('ann'), tests.id('ben'), 'hi', now() - interval '1 hour')$$, 'error 42501'),
  ('ann', 'cannot send an already read message', $$insert into public.direct_messages (sender_id, recipient_id, body, read_at) values (tests.id('ann'), tests.id('ben'), 'hi', now())$$, 'error 42501'),
  ('ann', 'cannot message an account with DMs off', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ann'), tests.id('off'), 'hi')$$, 'error 42501'),
  ('off', 'cannot send with her own DMs off', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('off'), tests.id('ann'), 'hi')$$, 'error 42501'),
  ('ben', 'the recipient marks a message read', $$update public.direct_messages set read_at = now() where id = tests.id('ann_to_ben') and read_at is null$$, 'ok 1'),
  ('ann', 'the sender cannot mark her own message read', $$update public.direct_messages set read_at = now() where id = tests.id('ann_to_ben')$$, 'ok 0'),
  ('cat', 'a third account cannot mark it read', $$update public.direct_messages set read_at = now() where id = tests.id('ann_to_ben')$$, 'ok 0'),
  ('ben', 'the recipient cannot edit the body', $$update public.direct_messages set body = 'edited' where id = tests.id('ann_to_ben')$$, 'error 42501'),
  ('ben', 'the recipient cannot redirect it', $$update public.direct_messages set recipient_id = tests.id('cat') where id = tests.id('ann_to_ben')$$, 'error 42501'),
  ('ann', 'messages are never deleted', $$delete from public.direct_messages where id = tests.id('ann_to_ben')$$, 'error 42501'),
  ('ben', 'not even by the recipient', $$delete from public.direct_messages where id = tests.id('ann_to_ben')$$, 'error 42501')
) as c(actor, description, statement, expected);

-- The refusals that reach the user say why.
select throws_ok(
  $$select tests.run_as('ann', 'insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id(''ann''), tests.id(''off''), ''hi'')')$$,
  '42501', 'This user has turned off direct messages.', 'a switched-off recipient is refused with a clear text');
select throws_ok(
  $$select tests.run_as('off', 'insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id(''off''), tests.id(''ann''), ''hi'')')$$,
  '42501', 'Your direct messages are turned off. Turn them back on in Settings to send.', 'a switched-off sender is refused with a clear text');
select tests.act_as_setup();

-- The sender's name comes from the account; the reading time is the server's and set once.
select tests.run_as('ann', $$insert into public.direct_messages (sender_id, recipient_id, sender_name, body) values (tests.id('ann'), tests.id('cat'), 'Ben', 'who am i')$$);
select is((select sender_name from public.direct_messages where body = 'who am i'), 'Ann', 'sender_name is the sender''s own name');
select tests.run_as('ben', $$update public.direct_messages set read_at = '2001-01-01' where id = tests.id('ann_to_ben')$$);
select ok((select read_at > now() - interval '1 minute' from public.direct_messages where id = tests.id('ann_to_ben')),
  'the reading time is the server''s');
select tests.run_as('ben', $$update public.direct_messages set read_at = now() + interval '1 day' where id = tests.id('ann_to_ben')$$);
select tests.run_as('ben', $$update public.direct_messages set read_at = null where id = tests.id('ann_to_ben')$$);
select ok((select read_at <= now() from public.direct_messages where id = tests.id('ann_to_ben')),
  'a message stays read at its first reading time');

-- Each received message notifies its recipient with a link to the conversation.
select results_eq(
  $$select kind, title, body, link from public.notifications where user_id = tests.id('ben') order by created_at limit 1$$,
  $$select 'dm'::text, 'New message from Ann'::text, 'hi ben'::text, '/messages?user=' || tests.id('ann')$$,
  'a direct message notifies its recipient');
select is((select count(*) from public.notifications where user_id = tests.id('ann') and kind = 'dm'), 1::bigint,
  'the sender is not notified of her own messages');

-- At most 30 a minute per sender.
delete from public.direct_messages;
select is(tests.run_as('cat', format($$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('cat'), tests.id('%s'), 'n')$$,
  case when i % 2 = 0 then 'ann' else 'ben' end)), 1::bigint, 'message ' || i || ' of 30 within a minute is sent')
from generate_series(1, 30) i;
select throws_ok(
  $$select tests.run_as('cat', 'insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id(''cat''), tests.id(''new''), ''31st'')')$$,
  'PT429', 'Too many direct messages: at most 30 a minute. Try again in a moment.', 'the 31st message within a minute is refused');
select tests.act_as_setup();
select is(tests.outcome('ann', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('ann'), tests.id('cat'), 'still fine')$$),
  'ok 1', 'the limit is per sender');
update public.direct_messages set created_at = created_at - interval '61 seconds' where sender_id = tests.id('cat');
select is(tests.outcome('cat', $$insert into public.direct_messages (sender_id, recipient_id, body) values (tests.id('cat'), tests.id('ann'), 'later')$$),
  'ok 1', 'a minute later the sender may send again');

select * from finish();
rollback;
