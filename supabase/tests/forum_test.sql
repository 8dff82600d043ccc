-- Forum: signed-in readers, author-only writes, deletion by the author or the site operator, reply counts and reply notifications.
begin;
select no_plan();

update private.site_config set operator_email = 'oscar@example.test';
select tests.user('ann', 'ann', 'Ann');
select tests.user('ben', 'ben');
select tests.user('oscar', 'orlek', 'Oscar');           -- site operator
select tests.user('fake', 'fake');                      -- operator's name, but not the operator
select tests.bare_user('meta', '{"handle": "meta_h"}');

insert into public.forum_posts (author_id, title, body, tags) values (tests.id('ann'), 'Ann''s post', 'body', '{bug}') returning tests.remember('ann_post', id);
insert into public.forum_posts (author_id, title, body) values (tests.id('ben'), 'Ben''s post', 'body') returning tests.remember('ben_post', id);
insert into public.forum_replies (post_id, author_id, body) values (tests.id('ann_post'), tests.id('ben'), 'reply') returning tests.remember('reply', id);

select is(tests.outcome(actor, statement), expected, 'forum_posts, ' || actor || ': ' || description)
from (values
  ('ben', 'a signed-in user reads every post', $$select * from public.forum_posts$$, 'ok 2'),
  ('anon', 'anonymous reads nothing', $$select * from public.forum_posts$$, 'error 42501'),
  ('ann', 'posts', $$insert into public.forum_posts (author_id, author_name, title, body, tags) values (tests.id('ann'), 'Ann', 'T', 'B', '{ship,big_idea,x-1}')$$, 'ok 1'),
  ('ann', 'cannot post as someone else', $$insert into public.forum_posts (author_id, title, body) values (tests.id('ben'), 'T', 'B')$$, 'error 42501'),
  ('anon', 'anonymous cannot post', $$insert into public.forum_posts (title, body) values ('T', 'B')$$, 'error 42501'),
  ('ann', 'cannot set the reply count', $$insert into public.forum_posts (author_id, title, body, reply_count) values (tests.id('ann'), 'T', 'B', 99)$$, 'error 42501'),
  ('ann', 'a blank title is refused', $$insert into public.forum_posts (author_id, title, body) values (tests.id('ann'), ' ', 'B')$$, 'error 23514'),
  ('ann', 'a blank body is refused', $$insert into public.forum_posts (author_id, title, body) values (tests.id('ann'), 'T', '')$$, 'error 23514'),
  ('ann', 'a 141-character title is refused', $$insert into public.forum_posts (author_id, title, body) values (tests.id('ann'), repeat('t', 141), 'B')$$, 'error 23514'),
  ('ann', 'a 4001-character body is refused', $$insert into public.forum_posts (author_id, title, body) values (tests.id('ann'), 'T', repeat('b', 4001))$$, 'error 23514'),
  ('ann', 'six tags are stored', $$insert into public.forum_posts (author_id, title, body, tags) values (tests.id('ann'), 'T', 'B', '{a,b,c,d,e,f}')$$, 'ok 1'),
  ('ann', 'seven tags are refused', $$insert into public.forum_posts (author_id, title, body, tags) values (tests.id('ann'), 'T', 'B', '{a,b,c,d,e,f,g}')$$, 'error 23514'),
  ('ann', 'an upper-case tag is refused', $$insert into public.forum_posts (author_id, title, body, tags) values (tests.id('ann'), 'T', 'B', '{Bug}')$$, 'error 23514'),
  ('ann', 'an empty tag is refused', $$insert into public.forum_posts (author_id, title, body, tags) values (tests.id('ann'), 'T', 'B', '{""}')$$, 'error 23514'),
  ('ann', 'a 31-character tag is refused', $$insert into public.forum_posts (author_id, title, body, tags) values (tests.id('ann'), 'T', 'B', array[repeat('t', 31)])$$, 'error 23514'),
  ('ann', 'a null tag is refused', $$insert into public.forum_posts (author_id, title, body, tags) values (tests.id('ann'), 'T', 'B', array[null]::text[])$$, 'error 23514'),
  ('ann', 'posts are not edited', $$update public.forum_posts set title = 'X' where id = tests.id('ann_post')$$, 'error 42501'),
  ('ann', 'the author deletes her post', $$delete from public.forum_posts where id = tests.id('ann_post')$$, 'ok 1'),
  ('ben', 'nobody else deletes it', $$delete from public.forum_posts where id = tests.id('ann_post')$$, 'ok 0'),
  ('fake', 'an account that only looks like the operator cannot delete it', $$delete from public.forum_posts where id = tests.id('ann_post')$$, 'ok 0'),
  ('oscar', 'the site operator deletes any post', $$delete from public.forum_posts where id = tests.id('ann_post')$$, 'ok 1'),
  ('anon', 'anonymous deletes nothing', $$delete from public.forum_posts$$, 'error 42501')
) as c(actor, description, statement, expected);

select is(tests.outcome(actor, statement), expected, 'forum_replies, ' || actor || ': ' || description)
from (values
  ('ann', 'a signed-in user reads replies', $$select * from public.forum_replies where post_id = tests.id('ann_post')$$, 'ok 1'),
  ('anon', 'anonymous reads nothing', $$select * from public.forum_replies$$, 'error 42501'),
  ('ann', 'replies', $$insert into public.forum_replies (post_id, author_id, author_name, body) values (tests.id('ben_post'), tests.id('ann'), 'Ann', 'r')$$, 'ok 1'),
  ('ann', 'cannot reply as someone else', $$insert into public.forum_replies (post_id, author_id, body) values (tests.id('ben_post'), tests.id('ben'), 'r')$$, 'error 42501'),
  ('anon', 'anonymous cannot reply', $$insert into public.forum_replies (post_id, body) values (tests.id('ben_post'), 'r')$$, 'error 42501'),
  ('ann', 'a reply to no post is refused', $$insert into public.forum_replies (post_id, author_id, body) values (gen_random_uuid(), tests.id('ann'), 'r')$$, 'error 23503'),
  ('ann', 'a blank reply is refused', $$insert into public.forum_replies (post_id, author_id, body) values (tests.id('ben_post'), tests.id('ann'), '  ')$$, 'error 23514'),
  ('ann', 'a 2001-character reply is refused', $$insert into public.forum_replies (post_id, author_id, body) values (tests.id('ben_post'), tests.id('ann'), repeat('r', 2001))$$, 'error 23514'),
  ('ben', 'replies are not edited', $$update public.forum_replies set body = 'X' where id = tests.id('reply')$$, 'error 42501'),
  ('ben', 'replies are not deleted on their own', $$delete from public.forum_replies where id = tests.id('reply')$$, 'error 42501')
) as c(actor, description, statement, expected);

-- reply_count follows the replies.
select is((select reply_count from public.forum_posts where id = tests.id('ann_post')), 1, 'a reply counts on its post');
select tests.run_as('ann', $$insert into public.forum_replies (post_id, author_id, body) values (tests.id('ann_post'), tests.id('ann'), 'own')$$);
select tests.run_as('oscar', $$insert into public.forum_replies (post_id, author_id, body) values (tests.id('ann_post'), tests.id('oscar'), 'op')$$);
select is((select reply_count from public.forum_posts where id = tests.id('ann_post')), 3, 'every reply counts, whoever wrote it');
delete from public.forum_replies where id = tests.id('reply');
select is((select reply_count from public.forum_posts where id = tests.id('ann_post')), 2, 'a removed reply no longer counts');
select is((select reply_count from public.forum_posts where id = tests.id('ben_post')), 0, 'other posts keep their count');

-- A reply by someone else notifies the post's author; her own does not.
select results_eq(
  $$select kind, title, body, link from public.notifications where user_id = tests.id('ann') order by title collate "C"$$,
  $$values ('forum_reply'::text, 'Oscar replied to your post'::text, 'Ann''s post'::text, '/forum'::text),
           ('forum_reply', 'ben replied to your post', 'Ann''s post', '/forum')$$,
  'replies by others notify the author of the post');

-- Public names never fall back to an e-mail address.
select tests.run_as('ben', $$insert into public.forum_posts (author_id, author_name, title, body) values (tests.id('ben'), 'Oscar (admin)', 'Named', 'b')$$);
select is((select author_name from public.forum_posts where title = 'Named'), 'ben', 'post author name from the handle, not the one sent');
insert into public.forum_posts (author_id, title, body) values (tests.id('meta'), 'Meta', 'b');
select is((select author_name from public.forum_posts where title = 'Meta'), 'meta_h', 'author name from the metadata handle without a profile');

-- Deleting a post deletes its replies.
select tests.run_as('ann', $$delete from public.forum_posts where id = tests.id('ann_post')$$);
select is((select count(*) from public.forum_replies where post_id = tests.id('ann_post')), 0::bigint, 'a deleted post takes its replies along');

-- The operator check needs the configured, confirmed e-mail and the operator handle.
create function pg_temp.operator_as(who text) returns boolean
language plpgsql as $$
declare
  answer boolean;
begin
  perform tests.act_as(who);
  answer := private.is_site_operator();
  perform tests.act_as_setup();
  return answer;
end
$$;
select is(pg_temp.operator_as('oscar'), true, 'the configured account with the operator handle is the operator');
select is(pg_temp.operator_as('fake'), false, 'another account is not');
update public.profiles set handle = 'oscar2' where id = tests.id('oscar');
select is(pg_temp.operator_as('oscar'), false, 'the operator e-mail without the operator handle is not the operator');
update public.profiles set handle = 'orlek' where id = tests.id('oscar');
update auth.users set email_confirmed_at = null where id = tests.id('oscar');
select is(pg_temp.operator_as('oscar'), false, 'an unconfirmed e-mail is not the operator');
update auth.users set email_confirmed_at = now() where id = tests.id('oscar');
update private.site_config set operator_email = null;
select is(pg_temp.operator_as('oscar'), false, 'without a configured e-mail there is no operator');

select * from finish();
rollback;
